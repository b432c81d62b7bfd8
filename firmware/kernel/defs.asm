; Shared names of the kernel: status bits, RAM offsets in the kernel block, character and
; mask codes, prefix states, pages. Every model's top file includes this first, after
; defining its own model constants (see firmware/README.md, "Adding a model").

; ---- Status bits (s0..s15) ------------------------------------------------------------
; 3 and 15 are forced by the runner (mode switch right, key held); 5 is set by a failed
; checksum run. Bits 4, 6, 8, 9, 12, 13 and 14 carry entry state between keys and are free
; scratch inside an operation once digit entry has been closed.
.equ S_LOG    = 0       ; LN kernel: the result goes on to LOG
.equ S_LIFT   = 1       ; stack lift enabled
.equ S_ENTRY  = 2       ; digit entry open: a, b hold the typed number, p the next cell
.equ S_POINT  = 4       ; entry: the decimal point has been typed
.equ S_REDRAW = 4       ; a STO or RCL prefix ended digit entry: the display still shows the digits
.equ S_EEX    = 6       ; entry: exponent digits go to the exponent cells
.equ S_RAW    = 7       ; x / sqrt called for an unrounded result (see addsub.asm, pack)
.equ S_FINKEY = S_RAW   ; a financial key on its way to the display (show_on), where pack is not used
.equ S_PHA    = 8       ; entry: digit-group phase (integer digits mod 3), low bit
.equ S_PHB    = 9       ; entry: digit-group phase, high bit
.equ S_NFIX   = 10      ; display mode SCI or ENG (copy of the mode register)
.equ S_ENG    = 11      ; with S_NFIX: ENG
.equ S_T1     = 12      ; scratch: sign of the result / operation selector
.equ S_T2     = 13      ; scratch: operation selector; sqrt: odd exponent
.equ S_T3     = 14      ; scratch: overflow flag of the last pack
; Inside arithmetic routines S_POINT, S_EEX, S_PHA and S_PHB are scratch as well.
.equ S_CONT   = S_EEX   ; LN and e^x kernel: the end goes on to a continuation (logexp.asm)
.equ S_NEGR   = S_PHB   ; y^x: y < 0 and x odd, the result is negative
.equ S_SGNB   = S_PHA   ; arithmetic: + − of operands ten or eleven digits apart: the signs differ
.equ S_OVF    = S_T3    ; pack: the result overflowed (value forced to +-9.999999999E99)

; ---- Kernel block: 16 RAM registers at KBLK * 16 (the model's top file sets KBLK) -------
; Register 0 of the block is only reached through "ramaddr = c".
.equ R_SIG    = 0       ; continuous-memory signature and layout version
.equ R_X      = 1       ; stack X
.equ R_Y      = 2
.equ R_Z      = 3
.equ R_T      = 4
.equ R_L      = 5       ; LAST X
.equ R_MODE   = 6       ; display and angle modes (digits below)
.equ R_K6     = 7       ; constant 66666666666666: blank masks
.equ R_TA     = 8       ; digit-group template, integer digits 1 mod 3 (groups at 12, 9, 6)
.equ R_TB     = 9       ; template, integer digits 2 mod 3 (groups at 11, 8)
.equ R_TC     = 10      ; template, integer digits 0 mod 3 (groups at 10, 7)
.equ R_D4     = 11      ; constant with 4 in digit 12: the minus flag of the first cell
; Register n always holds the kernel block's address (in digit 1): "c = n" then
; "ramaddr = c" comes back to the kernel block.
.equ R_ESAV   = 12      ; entry: typed mantissa kept while exponent digits are keyed; STO
                        ; arithmetic: the register address
.equ R_KF     = 13      ; constant F..FCF: blank characters, and 12 in digit 1 (see format.asm)
.equ R_D3     = 14      ; constant with 3 in digit 12: the comma of the first cell
.equ R_S3     = 15      ; scratch: the number being shown

; Mode register digits: 2..1 = n + 1 (BCD), 3 = n, 4 = display mode (0 FIX, 1 SCI, 2 ENG),
; 5 = angle mode (0 DEG, 1 RAD, 2 GRD); 6 and up are left to later stages.
.equ MD_FIX = 0
.equ MD_SCI = 1
.equ MD_ENG = 2

; Signature: digits 13..0 of R_SIG. The last digit is the layout version: a different
; version is treated as lost memory (Pr Error), never reinterpreted.
.equ SIG_VERSION = 1

; ---- Display codes -----------------------------------------------------------------------
.equ CH_R     = 10
.equ CH_H     = 11
.equ CH_O     = 12
.equ CH_P     = 13
.equ CH_E     = 14
.equ CH_BLANK = 15
.equ MK_POINT = 1
.equ MK_COMMA = 3       ; comma with its point; plus MK_MINUS stays clear of the blank code
.equ MK_MINUS = 4       ; first cell only
.equ MK_BLANK = 6       ; blank cell, or "-" when the character code is 9

; ---- Prefix states: a[2] at the key wait (0: none); page 0 routes them (offset state * 16)
.equ PS_F     = 1
.equ PS_G     = 2
.equ PS_H     = 3
.equ PS_STO   = 4
.equ PS_RCL   = 5
.equ PS_STOA  = 6       ; STO + - x / : S_T1, S_T2 select the operation (00 + 01 - 10 x 11 /)
.equ PS_DSP   = 7       ; FIX/SCI/ENG digit: S_T1, S_T2 select (00 FIX, 01 SCI, 10 ENG)
.equ PS_PT    = 8       ; STO . / RCL . digit (S_T1 = 1: RCL); S_T2 = 1: STO f / RCL f (HP-34C I)
.equ PS_MSG   = 9       ; a message is shown: the next key only clears it
.equ PS_PRGM  = 0x22    ; the PRGM display is shown (HP-33): keys go to the program keys
.ifndef HAS_PRGMSWITCH
.equ HAS_PRGMSWITCH = 0 ; a PRGM/RUN switch and program memory (HP-33)
.endif
.equ S_PRGM   = S_RAW   ; the PRGM display is shown; S_RAW is 0 whenever a RUN-mode key ends

; ---- Pages of bank 0 ----------------------------------------------------------------------
.equ PG_CORE  = 0       ; key wait, prefix router, reset vector, errors, far calls (block 0)
.equ PG_MAIN  = 1       ; unshifted keys; digit entry, term, ENTER, x exchange y
.equ PG_F     = 2       ; f keys (model table); the slow cases of term, EEX, CHS
.equ PG_G     = 3       ; g keys (model table); CHS of X, zero_range, CLEAR functions
.equ PG_STO   = 4       ; STO operand
.equ PG_RCL   = 5       ; RCL operand
.equ PG_STOA  = 6       ; STO + - x / operand
.equ PG_DSP   = 7       ; FIX / SCI / ENG digit
.equ PG_PT    = 8       ; STO . / RCL . digit, HP-34C STO f / RCL f
.equ PG_DIV   = 9       ; division and square root, INT, FRAC
.equ PG_H     = 10      ; HP-34C h keys (model table), x exchange I; self-test
.equ PG_KEYS  = 11      ; prefix keys, angle modes, MANT, multiplication, power-on toggles
.equ PG_FMT   = 12      ; display formatting: FIX
.equ PG_SCI   = 13      ; display formatting: SCI, FIX below 1; stack keys
.equ PG_ARITH = 14      ; pack (rounding), addition and subtraction
.equ PG_FUNC  = 15      ; arithmetic keys, one-number functions, CLEAR FIN / ALL

; Key codes by key position (row * 10 + column), for code that names a fixed key.
.equ K0 = keycode(0)
.equ K1 = keycode(1)
.equ K2 = keycode(2)
.equ K3 = keycode(3)
.equ K4 = keycode(4)
.equ K10 = keycode(10)
.equ K11 = keycode(11)
.equ K12 = keycode(12)
.equ K13 = keycode(13)
.equ K14 = keycode(14)
.equ K20 = keycode(20)
.equ K21 = keycode(21)
.equ K22 = keycode(22)
.equ K23 = keycode(23)
.equ K30 = keycode(30)
.equ K31 = keycode(31)
.equ K32 = keycode(32)
.equ K33 = keycode(33)
.equ K40 = keycode(40)
.equ K41 = keycode(41)
.equ K42 = keycode(42)
.equ K43 = keycode(43)
.equ K50 = keycode(50)
.equ K51 = keycode(51)
.equ K52 = keycode(52)
.equ K53 = keycode(53)
.equ K60 = keycode(60)
.equ K61 = keycode(61)
.equ K62 = keycode(62)
.equ K63 = keycode(63)

; ON key position pos of table page pg, place "goto target" (target in the same page).
.macro ONKEY pg, pos, target
    .org ((\pg) << 8) + keycode(\pos)
key.\pg.\pos:
    goto \target
.endm

; On a shift-key page (f, g, h): key position pos goes to target through a stub at a slot
; of its own (0x00..0x2F, 0xD4..0xDF).
.macro SHIFTKEY pg, pos, target
    .equ SKI\@ = (((\pos)/10) < 2) * (((\pos)/10) * 5 + (\pos) % 10) + (((\pos)/10) >= 2) * (10 + ((\pos)/10 - 2) * 4 + (\pos) % 10)
    .equ SKO\@ = (SKI\@ < 24) * 2 * SKI\@ + (SKI\@ >= 24) * (0xD4 + 2 * (SKI\@ - 24))
    .org ((\pg) << 8) + keycode(\pos)
key.\pg.\pos:
    goto ((\pg) << 8) + SKO\@
    .org ((\pg) << 8) + SKO\@
    goto \target
.endm

; The landing words of every key page, for the return-stack check of the jumps to the
; key code (the assembler then follows only these).

; a = first, b = end of a register range.
.macro RANGE first, end
    p = 1
    load c ((\end) >> 4) ((\end) & 15)
    a = c [x]
    b = a [x]
    p = 1
    load c ((\first) >> 4) ((\first) & 15)
    a = c [x]
.endm

; A way from bank 0 into bank 1: name is a bank toggle in bank 0, the next word in bank 1
; jumps on to target. The toggle after that jump (never executed) brings the checksum run
; of the self-test, which reads the block word by word and follows bank toggles, back to
; bank 0 before the block ends. Bank 0 placement goes on after the four words.
; The return word of the far calls (farcall.asm): name is a bank toggle in bank 0, the
; next word in bank 1 returns, and the toggle after it (never executed) brings the
; checksum run back to bank 0, as in TOBANK1.
.macro BANK1RETURN name
\name:
    toggle bank
.bank 1
.org \name + 1
    return
    toggle bank
.bank 0
.org \name + 4
.endm

.macro TOBANK1 name, target
\name:
    toggle bank
.bank 1
.org \name + 1
    goto \target
    toggle bank
.bank 0
.org \name + 4
.endm

; A bank-1 key: name is its stub in bank 0, which hands the offset of entry (a word of the
; selector table in bank 1, page PG_B1KEYS) to bank1key (bank1keys.asm). Five words.
.macro B1KEY name, entry
\name:
    p = 2
    load c (((\entry) >> 4) & 15) ((\entry) & 15)
    goto bank1key
.endm

; A continuation of the logarithm and exponential kernel (logexp.asm): the offset of
; target (bank 1, page PG_CONT) onto the processor stack. Uses c and p.
.equ PG_CONT = 11
.macro CONTPUSH target
    .assert page(\target) == PG_CONT && bank(\target) == 1, "a continuation lies in page PG_CONT of bank 1"
    p = 2
    load c (offset(\target) >> 4) (offset(\target) & 15)
    c -> stack
.endm

; Close digit entry first, when it is open.
.macro TERMX
    if s S_ENTRY = 0 goto .t\@
    call term_p
.t\@:
.endm
; The same for the main-page keys the kernel owns (no prefix can be pending there).
.macro TERMM
    if s S_ENTRY = 0 goto .t\@
    call term
.t\@:
.endm

; Lift the stack in RAM: T = Z, Z = Y, Y = X.
.macro LIFT
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_X]
    c -> ram[R_Y]
.endm

; S_T1 = sign of a xor sign of b (in line: × and ÷ spend no call on it).
.macro SIGNS
    s S_T1 = 0
    if a[s] != 0 goto .sgneg\@
    if b[s] = 0 goto .sgdone\@
    goto .sgset\@
.sgneg\@:
    if b[s] = 0 goto .sgset\@
    goto .sgdone\@
.sgset\@:
    s S_T1 = 1
.sgdone\@:
.endm
