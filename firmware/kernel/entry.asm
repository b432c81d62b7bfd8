; Digit entry, in the main key page. The kernel owns the main-page keys that sit at the
; same place on every model: ENTER, CHS, CLx, the digits, the point and - + x /; each
; model's top file places the others (0..4, 10..14, 22, 63).
;
; While entry is open (S_ENTRY) the display registers hold the typed number itself:
;   a[12..3]  the typed digits, left-aligned; untyped cells hold 0 (mask 6: blank)
;   a[13]     the sign, 0 or 9
;   a[0]      integer digits typed minus 1 (the exponent of the typed mantissa)
;   b         masks: point after the last integer digit, digit-group commas, minus
;   p         the cell for the next digit (12 - cells used; 2: all ten used)
; The typed number starts as "0." whose zero the first digit replaces. After EEX the
; mantissa is kept in R_ESAV and the last three cells hold the exponent sign and digits.
; Every entry key ends in esync, which keeps X in RAM equal to the number typed so far, so
; that continuous memory holds what the display shows whenever the firmware waits for a key.

.macro DIGITKEY n
d\n:
    call dprep
    load c \n
    goto dstore
.endm

.org (PG_MAIN << 8) + 0x00
main_reset:
    goto poweron                ; reached from the reset vector (key code 0)
    DIGITKEY 0
    DIGITKEY 1
    DIGITKEY 2
    DIGITKEY 3
    DIGITKEY 4
    DIGITKEY 5
    DIGITKEY 6
    DIGITKEY 7
    DIGITKEY 8
    DIGITKEY 9
; Landing words of the keys the kernel owns.
.org (PG_MAIN << 8) + K33
key.PG_MAIN.d9: goto d9
key.PG_MAIN.d8: goto d8
key.PG_MAIN.d7: goto d7
key.PG_MAIN.30: goto k_minus    ; two words: the next offset is free
.org (PG_MAIN << 8) + K43
key.PG_MAIN.d6: goto d6
key.PG_MAIN.d5: goto d5
key.PG_MAIN.d4: goto d4
key.PG_MAIN.40: goto k_plus
.org (PG_MAIN << 8) + K53
key.PG_MAIN.d3: goto d3
key.PG_MAIN.d2: goto d2
key.PG_MAIN.d1: goto d1
key.PG_MAIN.50: goto k_times
.org (PG_MAIN << 8) + K63 + 1
key.PG_MAIN.62: goto dpoint
key.PG_MAIN.d0: goto d0
key.PG_MAIN.60: goto k_divide
.org (PG_MAIN << 8) + K23
key.PG_MAIN.23: goto main_clx
.org (PG_MAIN << 8) + K21
key.PG_MAIN.21: goto main_chs
.org (PG_MAIN << 8) + 0x20
main_clx:
    goto k_clx
main_chs:
    goto dchs

; ENTER: lands here and runs on into the gap after the row.
.org (PG_MAIN << 8) + K20
key.PG_MAIN.20:
k_enter:
    if s S_ENTRY = 1 goto .typed
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_X]
    c -> ram[R_Y]
    s S_LIFT = 0
    goto done
.typed:                         ; the display changes from the typed digits to X
    call term
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_X]
    c -> ram[R_Y]
    s S_LIFT = 0
    display off
    goto fmt_c

; Closes digit entry: the typed number becomes X (RAM); returns c = X, with a undefined
; (every caller shows X afterwards, or keeps the typed digits itself). Uses a, b, c and p;
; leaves m alone. (eexclear.asm: the cases with EEX or a leading zero, and term_p.)
.org (PG_MAIN << 8) + 0x65
term:
    s S_ENTRY = 0
    if s S_EEX = 1 goto term_slow
    p = 12
    if a[p] != 0 goto term_store    ; the usual case: exponent 0..9, nothing to check
    goto term_slow
.org (PG_MAIN << 8) + 0x26
term_store:
    a <-> c [w]
    c -> ram[R_X]
    return

; Prepares a digit: opens entry, finds the cell, returns with p at it. Digits beyond the
; tenth cell are ignored.
.org (PG_MAIN << 8) + 0x45
dprep:
    if s S_ENTRY = 0 goto .start
    if s S_EEX = 1 goto .exponent
    if p = 2 goto .ret          ; all ten cells used: dstore ignores the digit
    if p != 11 goto .ret
    if s S_POINT = 1 goto .ret
    p = 12
    if a[p] != 0 goto .append   ; cell 0 holds a typed digit
    return                      ; the first digit replaces the leading zero
.append:
    p = 11
.ret:
    return
.start:
    call estart
    p = 12
    return
.exponent:
    p = 4
    shift left a [wp]           ; the older exponent digit moves to cell 8
    a = 0 [x]
    p = 3
    return

; The digit is in c[p + 1].
.org (PG_MAIN << 8) + 0xA5
dstore:
    p = p + 1
    if p = 2 goto .exit
    a = c [p]
    if s S_EEX = 1 goto .exit
    if s S_POINT = 1 goto .fraction
    if p = 12 goto .next
; One more integer digit: the masks move one cell right (the point with them), the
; digit-group phase advances, cell 0 gets its comma and minus.
    shift right b [m]
    a = a + 1 [x]
    if s S_PHA = 1 goto .phase2
    if s S_PHB = 1 goto .group
    s S_PHA = 1
    goto .sign
.phase2:
    s S_PHA = 0
    s S_PHB = 1
    goto .sign
.group:
    s S_PHB = 0
    a <-> b [w]
    c = ram[R_D3]
    a = a + c [w]
    a <-> b [w]
.sign:
    if a[s] != 0 goto .minus
.next:
    p = p - 1
.exit:
    goto esync
.minus:
    a <-> b [w]
    c = ram[R_D4]
    a = a + c [w]
    a <-> b [w]
    goto .next
.fraction:
    b = 0 [p]
    goto .next

.org (PG_MAIN << 8) + 0xD5
; Opens digit entry: lifts the stack when lift is enabled, shows "0." (p = 11).
estart:
    if s S_LIFT = 0 goto .nolift
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_X]
    c -> ram[R_Y]
.nolift:
    s S_ENTRY = 1
    s S_POINT = 0
    s S_EEX = 0
    s S_PHA = 0
    s S_PHB = 0
    s S_LIFT = 1
    a = 0 [w]
    c = ram[R_K6]
    p = 12
    load c MK_POINT
    b <-> c [w]
    return

; The point key.
dpoint:
    if s S_ENTRY = 0 goto .start
    s S_POINT = 1
    goto done
.start:
    call estart
    s S_POINT = 1
    goto esync                  ; "0." is 0 in X

; x exchange y: a main-page key on every model, so it lives in the main page.
.org (PG_MAIN << 8) + 0xF2
f_swap:
    display off
    TERMM
    c = ram[R_Y]
    c <-> m
    c = ram[R_X]
    c -> ram[R_Y]
    c = m
    c -> ram[R_X]
    s S_LIFT = 1
    goto fmt_c

; The model's main-page keys (positions 0..4, 10..14, 22, 63): the two row ends jump
; straight away, the others through a stub in the page.
.macro MAINKEY pos, target
.if (\pos) == 0
    .org (PG_MAIN << 8) + 0x34
key.PG_MAIN.\pos:
    goto \target
.elif (\pos) == 10
    .org (PG_MAIN << 8) + 0x94
key.PG_MAIN.\pos:
    goto \target
.else
    .org (PG_MAIN << 8) + (((\pos)/10==0)*0x34 + ((\pos)/10==1)*0x94 + ((\pos)/10==2)*0x73 + ((\pos)/10==6)*0x43 - ((\pos)%10))
key.PG_MAIN.\pos:
    goto mk\@
    .org (PG_MAIN << 8) + (((\pos) >= 1 && (\pos) <= 4) * (0x36 + 2 * ((\pos) - 1)) + ((\pos) == 22) * 0x3E + ((\pos) >= 11 && (\pos) <= 14) * (0x96 + 2 * ((\pos) - 11)) + ((\pos) == 63) * 0x9E)
mk\@:
    goto \target
.endif
.endm

; A model's main-page key whose handler lies in the main page (f_swap): one landing word.
.macro MAINNEAR pos, target
    .org (PG_MAIN << 8) + (((\pos)/10==0)*0x34 + ((\pos)/10==1)*0x94 + ((\pos)/10==2)*0x73 + ((\pos)/10==6)*0x43 - ((\pos)%10))
key.PG_MAIN.\pos:
    goto \target
.endm
