; Program memory of the HP-33E and HP-33C: the program pointer, the PRGM display of a step,
; SST and BST, GTO . nn, CLEAR PRGM, and the ways back to step 00 in RUN mode.
;
; RAM (absolute registers): steps 01..49 in registers 9..15, seven to a register, in the
; byte order 5, 4, 3, 2, 1, 0, 6 (step 01 in digits 11..10, step 07 in digits 13..12);
; register 8 holds the program pointer in digits 12..11 (BCD, 00..49). Cleared memory is
; GTO 00 (code 00) in every step. The step of a register whose first step is n lies at
; digits p, p - 1 with p = 11 - 2 (step - n), the wrap of p from 0 to 13 giving 13 for
; the seventh.
;
; PRGM mode: the key wait polls the switch (core.asm, kw_idle). When it moves to PRGM,
; S_PRGM is set and the step at the pointer is shown with a[2..1] = PS_PRGM, so that the next
; key lands on route_prgm and from there in this file's key table (page PG_PRG). The digit
; keys and the other keys of the four lower rows run down a chain that counts their place
; in the code table (0..9, . A, R/S B, - C, + D, x E, / F) into c[0].
;
; The PRGM display: cells 12, 11 the step number, cell 10 "-", cells 9..3 the key codes
; right-aligned, a register or display digit in one cell (`12-23 51 0`); step 00 shows
; `00-`. The code's low digit picks one of two jump tables (0..9 or A..F) and its high digit
; the family's cell there; the step codes of the upper keys, which follow no family, are
; looked up in a table written from the code table at build time (stepdisplay33.asm).

.equ PG_PRG = 10        ; the PRGM key table, the upper-key steps (page 10 holds no h keys here)
.equ PG_PRGD = 8        ; the families of the PRGM display (page 8 holds no point registers here)

; PRGM mode: prefixes pending (bits free while the PRGM display is shown).
.equ S_PF   = 12        ; f
.equ S_PG   = 13        ; g
.equ S_PGTO = 4         ; GTO
.equ S_PDOT = 6         ; GTO . : two digits follow
.equ S_PD1  = 8         ; GTO, GSB or GTO . and the first digit of nn (kept in m)
.equ S_PGSB = 9         ; GSB
.equ S_PSTO = 14        ; STO: an operation or a register follows
.equ S_POP  = 0         ; RCL, STO - + x /, FIX, SCI, ENG: the register or digit follows; m
                        ; holds the code without it (its low digit 0: a digit into the low
                        ; digit, FIX SCI ENG; otherwise a register into the high digit)

.include "stepdisplay33.asm"

; ---- The PRGM key table (page PG_PRG) ------------------------------------------------------
.macro PKEY pos, target
.org (PG_PRG << 8) + keycode(\pos)
key.PG_PRG.\pos:
    goto \target
.endm
    PKEY 0, pt_sst
    PKEY 1, pt_gsb
    PKEY 2, pt_gto
    PKEY 3, pt_f
    PKEY 4, pt_g
    PKEY 10, pt_xy
    PKEY 11, pt_rdn
    PKEY 12, pt_sto
    PKEY 13, pt_rcl
    PKEY 14, pt_sp
    PKEY 20, pt_ent
    PKEY 21, pt_chs
    PKEY 22, pt_eex
    PKEY 23, pt_clx
    PKEY 30, pv12
    PKEY 31, pv7
    PKEY 32, pv8
    PKEY 33, pv9
    PKEY 40, pv13
    PKEY 41, pv4
    PKEY 42, pv5
    PKEY 43, pv6
    PKEY 50, pv14
    PKEY 51, pv1
    PKEY 52, pv2
    PKEY 53, pv3
    PKEY 60, pv15
    PKEY 61, pv0
    PKEY 62, pv10
    PKEY 63, pv11

; The lower keys: route_prgm cleared c and chose binary; each word counts one.
.org (PG_PRG << 8) + 0x00
pv15: c = c + 1 [x]
pv14: c = c + 1 [x]
pv13: c = c + 1 [x]
pv12: c = c + 1 [x]
pv11: c = c + 1 [x]
pv10: c = c + 1 [x]
pv9:  c = c + 1 [x]
pv8:  c = c + 1 [x]
pv7:  c = c + 1 [x]
pv6:  c = c + 1 [x]
pv5:  c = c + 1 [x]
pv4:  c = c + 1 [x]
pv3:  c = c + 1 [x]
pv2:  c = c + 1 [x]
pv1:  c = c + 1 [x]
pv0:
    decimal
    goto pk_low
; The ways on from the upper keys.
pt_sst:
    goto pk_sst
pt_gto:
    goto pk_gto
pt_f:
    goto pk_f
pt_g:
    goto pk_g
pt_chs:
    goto pk_chs
pt_xy:
    goto pk_xy
; The tails of the upper-key steps (stepdisplay33.asm): cells 4..3 hold the key.
.org (PG_PRG << 8) + 0x20
pd_pref:
    p = 7
    load c 1 4
    goto p_dend
pd_preg:
    p = 7
    load c 1 5
pd_pre0:
    goto p_dend
.org (PG_PRG << 8) + 0x1E
pt_rdn:
    goto pk_rdn
.org (PG_PRG << 8) + 0x2D
pt_sp:
    goto pk_sp
.org (PG_PRG << 8) + 0x3E
pt_ent:
    goto pk_ent
.org (PG_PRG << 8) + 0x83
pt_eex:
    goto pk_eex
pt_clx:
    goto pk_clx
pt_sto:
    goto pk_sto
.org (PG_PRG << 8) + 0x95
pt_rcl:
    goto pk_rcl
pt_gsb:
    goto pk_gsb
.org (PG_PRG << 8) + 0x5D
pd_unk:                             ; a code the table does not hold: no key codes
    c = ram[R_KF]
    goto p_dend

; ---- The PRGM display: the families (page PG_PRGD) ----------------------------------------
; By the code's high digit: row 0 for a low digit 0..9, row 1 for A..F.
.org (PG_PRGD << 8) + 0x00
pdr0:
    goto pd_gto
    goto pd_gto
    goto pd_gto
    goto pd_gto
    goto pd_gto
    goto pd_gsb
    goto pd_gsb
    goto pd_gsb
    goto pd_gsb
    goto pd_gsb
    goto pd_dig
    goto pd_fdig
    goto pd_gdig
    goto pd_eng
    goto pd_sci
    goto pd_fix
pdr1:
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_reg
    goto pd_irr
    goto pd_irr
    goto pd_key
    goto pd_fkey
    goto pd_gkey
    goto pd_irr
    goto pd_irr
    goto pd_irr
; The key codes of the lower keys A..F (. R/S - + x /) into c[p], c[p - 1] (pd_keyv).
pdk_A:
    load c 7 3
    return
pdk_B:
    load c 7 4
    return
pdk_C:
    load c 4 1
    return
.org (PG_PRGD << 8) + 0x2A
pdk_cells:
    goto pdk_A
    goto pdk_B
    goto pdk_C
    goto pdk_D
    goto pdk_E
    goto pdk_F
pdk_D:
    load c 5 1
    return
pdk_E:
    load c 6 1
    return
pdk_F:
    load c 7 1
    return

; The families: a[1] = hi, a[0] = lo, b the same, c = blank cells. Each lays the key codes
; into cells 9..3 and goes on to p_dend.
pd_gto:                             ; 13 nn
    p = 7
    load c 1 3
pd_nn:                              ; cells 4..3 = a[1..0]
    a = 0 [xs]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    p = 4
    a <-> c [wp]
    goto p_dend
pd_gsb:                             ; 12 nn with nn = code - 50; 50 is RTN, 15 12
    p = 1
    a = a - 1 [p]
    a = a - 1 [p]
    a = a - 1 [p]
    a = a - 1 [p]
    a = a - 1 [p]
    a = 0 [xs]
    if a[x] != 0 goto .nn
    p = 7
    load c 1 5
    p = 4
    load c 1 2
    goto p_dend
.nn:
    p = 7
    load c 1 2
    goto pd_nn
pd_fdig:                            ; 14 0d
    p = 7
    load c 1 4
    goto pd_dig
pd_gdig:                            ; 15 0d
    p = 7
    load c 1 5
pd_dig:                             ; 0d
    p = 1
    a = 0 [p]
    goto pd_nn
pd_eng:                             ; 14 13 n
    p = 6
    load c 1 3
    goto pd_dsp
pd_sci:                             ; 14 12 n
    p = 6
    load c 1 2
    goto pd_dsp
pd_fix:                             ; 14 11 n
    p = 6
    load c 1 1
pd_dsp:
    p = 9
    load c 1 4
    p = 1
    a = 0 [p]
pd_op:                              ; cell 3 = a[0]
    a = 0 [xs]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    p = 3
    a <-> c [p]
    goto p_dend
pd_reg:                             ; 24 r, 23 r, 23 41 r ... 23 71 r: r = hi
    p = 6
    call pd_keyv                    ; cells 6..5: 73 74 41 51 61 71 for lo A..F
    p = 5
    c = c - 1 [p]
    if c[p] = 0 goto .op
    c = c - 1 [p]
    c = c - 1 [p]
    if c[p] = 0 goto .rcl           ; 73: RCL
    p = 6
    load c 2 3
    goto .r
.rcl:
    p = 6
    load c 2 4
    goto .r
.op:
    c = c + 1 [p]
    p = 9
    load c 2 3
.r:
    a <-> b [w]
    shift right a [w]               ; a[0] = hi
    goto pd_op
pd_fkey:                            ; 14 and a lower key
    p = 7
    load c 1 4
    goto pd_key
pd_gkey:                            ; 15 and a lower key
    p = 7
    load c 1 5
pd_key:                             ; a lower key . R/S - + x /
    p = 4
    call pd_keyv
    goto p_dend
pd_irr:                             ; the upper keys: the cell at the code's own offset
    a <-> b [w]
    rotate left a                   ; a[2..1] = the code
    p = 4
    delayed page PG_PRG
    jump a
    PD_CELLS_TARGETS

; c[p], c[p - 1] = the key code of the lower key b[0] (A..F); uses a.
pd_keyv:
    a <-> b [w]
    b = a [w]
    shift left a [w]                ; a[1] = lo
    a = 0 [xs]
    a = a + 1 [xs]
    a = a + 1 [xs]                  ; row 2
    delayed page PG_PRGD
    jump a
.targets pdk_cells, pdk_cells + 1, pdk_cells + 2, pdk_cells + 3, pdk_cells + 4, pdk_cells + 5

; c[9..3] = the key codes: lay the step number and "-", the masks, and show.
p_dend:
    a = c [w]
    call p_ptr
    p = 10
    load c 9
    p = 12
    a = c [p]
    p = 11
    a = c [p]
    p = 10
    a = c [p]
    c = 0 [w]
    p = 10
    load c MK_BLANK
    b = 0 [w]
    b <-> c [w]
    p = 2
    load c (PS_PRGM >> 4) (PS_PRGM & 15)
    a = c [x]
    c = n
    ramaddr = c
    goto show_on

; ---- The pointer and the step's place (page 6) ---------------------------------------------
.org 0x628
; c = register 8 (the program pointer), the data address at it.
p_ptr:
    c = 0 [w]
    p = 1
    load c 0 8
    ramaddr = c
    c = ram
    return

.org 0x64E
; Shows the step at the pointer in the PRGM form and waits for the next key.
p_show:
    display off
    decimal
    call p_ptr
    a = c [w]
    p = 10
    a = 0 [wp]
    a = 0 [s]                       ; a[12..11] = the pointer
    if a[m] != 0 goto .step
    c = n
    ramaddr = c
    c = ram[R_KF]
    goto p_dend
.step:
    call p_locate
    goto p_show2

.org 0x674
p_show2:
    a = c [w]
.align:                             ; the step's byte to a[1..0]
    if p = 1 goto .at
    shift right a [w]
    p = p - 1
    goto .align
.at:
    a = 0 [ms]
    a = 0 [xs]
    b = a [w]                       ; b[1..0] = the code, for the families
    binary
    c = 0 [w]
    p = 0
    load c 10
    p = 0
    if a >= c [p] goto .high
.go:
    decimal
    c = n
    ramaddr = c
    c = ram[R_KF]
    delayed page PG_PRGD
    jump a
.targets pdr0, pdr0 + 1, pdr0 + 2, pdr0 + 3, pdr0 + 4, pdr0 + 5, pdr0 + 6, pdr0 + 7, pdr0 + 8, pdr0 + 9, pdr0 + 10, pdr0 + 11, pdr0 + 12, pdr0 + 13, pdr0 + 14, pdr0 + 15
.targets pdr1, pdr1 + 1, pdr1 + 2, pdr1 + 3, pdr1 + 4, pdr1 + 5, pdr1 + 6, pdr1 + 7, pdr1 + 8, pdr1 + 9, pdr1 + 10, pdr1 + 11, pdr1 + 12, pdr1 + 13, pdr1 + 14, pdr1 + 15
.high:
    a = a + 1 [xs]                  ; row 1
    jnc .go

.org 0x6E3
; The register of step a[12..11] (1..49, BCD; the other digits 0): its data address, c = the
; register, p = the high digit of the step's byte. Uses a and b.
p_locate:
    c = 0 [w]
    p = 11
    load c 7
    b = 0 [w]
    b <-> c [w]                     ; b = seven steps
    p = 1
    load c 0 9
pl_reg:
    a = a - b [m]
    jnc .ge7
    goto .in
.ge7:
    if a[m] != 0 goto pl_next       ; more than seven: the next register
.in:                                ; 1..7 steps into this register
    a = a + b [m]
    ramaddr = c
    c = 0 [w]
    p = 11
    load c 1
    b = 0 [w]
    b <-> c [w]                     ; b = one step
    p = 11
    goto pl_byte
.org 0x764
pl_byte:
    a = a - b [m]
    if a[m] != 0 goto .more
    c = ram
    return
.more:
    p = p - 1
    p = p - 1
    goto pl_byte
.org 0x664
pl_next:
    binary
    c = c + 1 [x]
    decimal
    goto pl_reg

; ---- Keys in PRGM mode -----------------------------------------------------------------------
; f and g are prefixes (a second press cancels, the other replaces); SST and g BST move the
; pointer; f CLEAR PRGM clears program memory; GTO . nn moves the pointer. Any other key
; cancels what is pending.
.org 0x055
; The switch moved to PRGM: digit entry ends, nothing is pending.
pk_enter:
    display off
    TERMX
    s S_PRGM = 1
    goto pk_cancel
.org 0x6C2
pk_cancel:
    s S_PF = 0
    s S_PG = 0
pk_none:
    call pk_clr
    goto p_show
; Nothing pending but f and g.
pk_clr:
    s S_PGTO = 0
    s S_PDOT = 0
    s S_PD1 = 0
    s S_PGSB = 0
    s S_PSTO = 0
    s S_POP = 0
    return
.org 0x6FA
pk_oper:                            ; c = the code without its operand, which follows
    c <-> m
    call pk_clr
    s S_PF = 0
    s S_PG = 0
    s S_POP = 1
    goto pk_show7                   ; (the page's last word reaches page 7)
.org 0x76C
pk_show7:
    goto p_show
.org 0x695
pk_f:
    s S_PG = 0
    if s S_PF = 1 goto pk_cancel
    s S_PF = 1
    goto pk_none
pk_g:
    s S_PF = 0
    if s S_PG = 1 goto pk_cancel
    s S_PG = 1
    goto pk_none
.org 0x635
pk_gto:                             ; f GTO is ENG, g GTO is NOP
    p = 1
    load c 13 0
    if s S_PF = 1 goto pk_oper
    if s S_PG = 1 goto pk_nop
    call pk_clr
    s S_PGTO = 1
    goto p_show
.org 0x66B
pk_chs:
    if s S_PF = 1 goto p_clear
    goto pk_chs2

.org 0x744
; A lower key, c[0] = its place (0..9 digits, A the point, B R/S, C..F - + x /): a digit of
; nn, a register or digit operand, STO's operation, or a step of its own with f or g.
pk_low:
    if s S_PGTO = 1 goto pk_nn
    if s S_PDOT = 1 goto pk_nn
    if s S_PGSB = 1 goto pk_nn
    if s S_POP = 1 goto pk_opnd_t
    if s S_PSTO = 1 goto pk_stokey
    binary
    p = 1
    load c 10                       ; A0 + place, B0 with f, C0 with g
    p = 1
    if s S_PF = 0 goto .g
    c = c + 1 [p]
.g:
    if s S_PG = 0 goto .rec
    c = c + 1 [p]
    c = c + 1 [p]
.rec:
    decimal
    goto pk_record

; A digit of nn (GTO nn, GSB nn, GTO . nn): the first is kept in m, the second finishes.
.org 0x580
pk_nn:
    a = c [w]
    c = 0 [w]
    p = 0
    load c 10
    p = 0
    binary
    if a >= c [p] goto pk_nnpt
    decimal
    if s S_PD1 = 1 goto pkd_second
    s S_PD1 = 1
    a <-> c [w]
    c <-> m
    goto p_show
.org 0x483
pk_nnpt:                            ; GTO . : the point; any other lower key cancels
    a = a - c [p]
    decimal
    if a[p] != 0 goto pk_cancel
    if s S_PGTO = 0 goto pk_cancel
    if s S_PD1 = 1 goto pk_cancel
    s S_PGTO = 0
    s S_PDOT = 1
    goto p_show
.org 0x464
pkd_second:                         ; m[0] = the first digit, a[0] = the second
    c = m
    a <-> c [w]
    shift left a [w]
    a = a + c [x]                   ; a[1..0] = nn
    c = 0 [w]
    p = 1
    load c 5 0
    if a >= c [x] goto pk_cancel    ; above 49
    goto pkd_fin
.org 0x7F2
pkd_fin:
    if s S_PDOT = 0 goto pkd_step
    goto pkd_set
.org 0x7C4
pkd_step:                           ; GTO nn is nn, GSB nn is nn + 50 (GSB 00 is none)
    if s S_PGSB = 0 goto pkd_go
    if a[x] != 0 goto pkd_gsb
    goto pk_cancel
pkd_go:
    a <-> c [w]
    goto pk_record
.org 0x7EB
pkd_gsb:
    c = 0 [w]
    p = 1
    load c 5
    a = a + c [x]
    jnc pkd_go
.org 0x8C0
pkd_set:                            ; GTO . nn: the pointer at nn
    p = 11
.up:                                ; nn to digits 12..11
    shift left a [w]
    p = p - 1
    if p != 0 goto .up
    call p_ptr
    p = 12
    a <-> c [p]
    p = 11
    a <-> c [p]
    c -> ram
    goto pk_none

; STO and a lower key: a register 0..7 is STO r (r B), - + x / wait for the register.
.org 0x435
pk_stokey:
    s S_PSTO = 0
    a = c [w]
    c = 0 [w]
    p = 0
    load c 8
    p = 0
    binary
    if a >= c [p] goto pk_stoop
    goto pk_sto1
.org 0x495
pk_sto1:
    shift left a [w]
    p = 0
    load c 11
    a = a + c [x]                   ; r B
    a <-> c [w]
    decimal
    goto pk_record
.org 0x4B1
pk_stoop:                           ; - + x /: STO - r ... STO / r, C..F in the low digit
    c = 0 [w]
    p = 0
    load c 12
    p = 0
    if a >= c [p] goto pk_stoop2
    decimal
    goto pk_cancel
.org 0x558
pk_stoop2:
    decimal
    a <-> c [w]
    goto pk_oper

.org 0x41C
pk_opnd_t:
    goto pk_opnd
; The operand of RCL, STO - + x /, FIX, SCI, ENG (m: the code without it), c[0] = the key:
; a register 0..7 into the high digit, a display digit 0..9 into the low digit.
.org 0x033
pk_opnd:
    a = c [w]
    c = m
    p = 0
    if c[p] != 0 goto .hi
    c = 0 [w]
    load c 10                       ; digits below 10
    goto pko_cmp
.hi:
    c = 0 [w]
    p = 0
    load c 8                        ; registers below 8
    goto pko_cmp
.org 0x042
pko_cmp:
    p = 0
    binary
    if a >= c [p] goto pko_no
    c = m
    if c[p] = 0 goto .lo
    shift left a [w]
.lo:
    a = a + c [x]
    a <-> c [w]
    decimal
    goto pk_record
.org 0x052
pko_no:
    decimal
    goto pk_cancel

; The upper keys. f SST, f GSB, f GTO and RCL wait for their digit or register (pk_oper).
.org 0x718
pk_fix:
    p = 1
    load c 15 0
    goto pk_oper
.org 0x774
pk_nop:
    p = 1
    load c 15 11
    goto pk_record
.org 0x564
pk_gsb:                             ; f GSB is SCI, g GSB is RTN
    p = 1
    load c 14 0
    if s S_PF = 1 goto pk_oper
    if s S_PG = 1 goto pk_rtn
    call pk_clr
    s S_PGSB = 1
    goto p_show
.org 0x795
pk_rtn:
    p = 1
    load c 5 0
    goto pk_record
.org 0x535
pk_sto:                             ; f STO is r, g STO is GRD
    if s S_PF = 1 goto pk_stor
    if s S_PG = 1 goto pk_stog
    call pk_clr
    s S_PSTO = 1
    goto p_show
.org 0x4C7
pk_stor:
    p = 1
    load c 8 15
    goto pk_record
.org 0x738
pk_stog:
    p = 1
    load c 13 10
    goto pk_record
.org 0x7F6
pk_rcl:                             ; f RCL is L.R., g RCL is x mean
    p = 1
    load c 0 10
    if s S_PF = 1 goto pk_rclf
    if s S_PG = 1 goto pk_rclg
    goto pk_oper
.org 0x595
pk_rclf:
    p = 1
    load c 13 11
    goto pk_record
pk_rclg:
    p = 1
    load c 14 11
    goto pk_record

; The upper keys of one step: c[5..0] = the codes of the key alone, after f, after g
; (generated from the code table); 00: not programmable, only cancels.
.org 0xBE6
pk_upper:
    if s S_PG = 1 goto .sel
    shift right c [w]
    shift right c [w]
    if s S_PF = 1 goto .sel
    shift right c [w]
    shift right c [w]
.sel:
    c = 0 [ms]
    c = 0 [xs]
    decimal
    if c[x] != 0 goto .rec
    goto pk_cancel
.rec:
    goto pk_record
pk_xy:
    p = 5
    PK_CODES_21
    goto pk_upper
.org 0x382
pk_rdn:
    p = 5
    PK_CODES_22
    goto pk_upper
.org 0x364
pk_sp:
    p = 5
    PK_CODES_25
    goto pk_upper
.org 0x335
pk_ent:
    p = 5
    PK_CODES_31
    goto pk_upper
.org 0x395
pk_chs2:
    p = 5
    PK_CODES_32
    goto pk_upper
.org 0x3C6
pk_eex:
    p = 5
    PK_CODES_33
    goto pk_upper
.org 0x357
pk_clx:
    p = 5
    PK_CODES_34
    goto pk_upper

; Records the step c[1..0] at the step after the pointer, which moves on to it (nothing
; after step 49), and shows it.
.org 0x3EA
pk_record:
    call pk_clr
    s S_PF = 0
    s S_PG = 0
    a = c [w]
    b = a [w]
    binary
    p = 6
.rep:                               ; the code in every byte
    shift left a [w]
    shift left a [w]
    c = b [w]
    a = a + c [w]
    p = p - 1
    if p != 0 goto .rep
    decimal
    b = a [w]
    c = b [w]
    c <-> m
    goto pk_rec2
.org 0x072
pk_rec2:
    call p_ptr
    a = c [w]
    c = 0 [w]
    p = 11
    load c 1
    a = a + c [m]
    c = 0 [w]
    p = 12
    load c 5
    p = 12
    if a >= c [p] goto .full
    a <-> c [w]
    c -> ram                        ; the pointer
    a = c [w]
    call p_locate
    a = c [w]
    c = m
    a = c [p]
    p = p - 1
    a = c [p]
    a <-> c [w]
    c -> ram
.full:
    goto p_show

; SST and g BST: the pointer one step on or back, 49 and 00 next to each other.
.org 0x444
pk_sst:
    decimal
    s S_PGTO = 0
    s S_PDOT = 0
    s S_PD1 = 0
    if s S_PF = 1 goto pk_fix       ; f SST is FIX
    call p_ptr
    a = c [w]
    c = 0 [w]
    p = 11
    load c 1                        ; c = 01 in digits 12..11
    if s S_PG = 1 goto pk_bst
    a = a + c [m]
    c = 0 [w]
    p = 12
    load c 5
    a = a - c [m]                   ; 50 goes on to 00
    jnc pk_put
    a = a + c [m]
    jnc pk_put
pk_put:
    a <-> c [w]
    c -> ram
    goto p_show
.org 0x4A6
pk_bst:
    s S_PG = 0
    if a[m] != 0 goto .back
    p = 12
    load c 4 9                      ; 00 goes back to 49
    a = c [w]
    goto pk_put
.back:
    a = a - c [m]
    decimal
    goto pk_put

; f CLEAR PRGM in PRGM mode: every step GTO 00 (registers 9..15 cleared), the pointer at 00.
.org 0x5A4
p_clear:
    s S_PF = 0
    c = 0 [w]
    p = 1
    load c 0 8
.next:
    ramaddr = c
    b <-> c [w]
    c = 0 [w]
    c -> ram
    c = b [w]
    binary
    c = c + 1 [x]
    decimal
    p = 1
    if c[p] = 0 goto .next
    goto p_show

; g RTN and f CLEAR PRGM in RUN mode: the pointer goes to step 00.
.org 0x5C2
prg_top:
    display off
    TERMX
    call p_ptr
    c = 0 [w]
    c -> ram
    c = n
    ramaddr = c
    goto fin_x
