; Display formatting: the number in c goes to the display registers (a characters,
; b masks) in the mode of the mode register, then the display is lit and the key
; released. Entered by jump (fmt_c, fin_x, fin_lift); calls one level at most.
;
; FIX with 0..9 integer digits (exponent e = 0..9) runs through two jumps through a:
;   1. a[2] = e, a[1] = n: offset 16 e + n of this page holds a jump to the block of
;      t = min(e + 1 + n, 10), the number of digits shown, which sets p to the first
;      digit not shown (12 - t; 2 when all ten are shown) and rounds there;
;   2. a[2] = e, a[1] = 12 (left by the blank fill, see R_KF): offset 16 e + 12 holds the
;      block of e, which lays the point after cell e and the digit-group commas (template
;      by e mod 3).
; Each row's gap 16 e + 10 .. 16 e + 15 holds the t block (t = e + 1) and the point block
; of e. Blank cells carry character 15 with mask 0.
; FIX numbers with negative exponents are shifted right and shown with one integer cell;
; when nothing significant remains they go to SCI, as do ten and more integer digits.

.macro FIXROW e
    .org (PG_FMT << 8) + 16 * (\e)
fx.\e:
    goto (PG_FMT << 8) + 16 * (((\e) + 1 <= 10) * ((\e) + 1 - 1) + ((\e) + 1 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 2 <= 10) * ((\e) + 2 - 1) + ((\e) + 2 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 3 <= 10) * ((\e) + 3 - 1) + ((\e) + 3 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 4 <= 10) * ((\e) + 4 - 1) + ((\e) + 4 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 5 <= 10) * ((\e) + 5 - 1) + ((\e) + 5 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 6 <= 10) * ((\e) + 6 - 1) + ((\e) + 6 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 7 <= 10) * ((\e) + 7 - 1) + ((\e) + 7 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 8 <= 10) * ((\e) + 8 - 1) + ((\e) + 8 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 9 <= 10) * ((\e) + 9 - 1) + ((\e) + 9 > 10) * 9) + 10
    goto (PG_FMT << 8) + 16 * (((\e) + 10 <= 10) * ((\e) + 10 - 1) + ((\e) + 10 > 10) * 9) + 10
; t = e + 1 digits shown: round at digit 12 - t.
    p = 11 - (\e)
    goto fround
; e: the point after cell e, digit groups by e mod 3.
fp.\e:
    c = ram[R_TA + ((\e) % 3)]
    p = 12 - (\e)
    goto fmask
.endm

    FIXROW 0
    FIXROW 1
    FIXROW 2
    FIXROW 3
    FIXROW 4
    FIXROW 5
    FIXROW 6
    FIXROW 7
    FIXROW 8
    FIXROW 9

.org (PG_FMT << 8) + 0xA0
fin_lift:
    s S_LIFT = 1
fin_x:
    c = ram[R_X]
; Show the number in c (fmt_ac: in a and c).
fmt_c:
    a = c [w]
fmt_ac:
    if s S_NFIX = 1 goto fnfix
    if c[xs] != 0 goto ffixneg
    shift left a [x]
    if a[xs] != 0 goto fsci         ; ten or more integer digits
    shift left a [x]                ; a[2] = e
    c = ram[R_MODE]                 ; c[1] = n
    a = a + c [x]
    jump a
.targets (fx.0 + 0), (fx.0 + 1), (fx.0 + 2), (fx.0 + 3), (fx.0 + 4), (fx.0 + 5), (fx.0 + 6), (fx.0 + 7), (fx.0 + 8), (fx.0 + 9), (fx.1 + 0), (fx.1 + 1), (fx.1 + 2), (fx.1 + 3), (fx.1 + 4), (fx.1 + 5), (fx.1 + 6), (fx.1 + 7), (fx.1 + 8), (fx.1 + 9), (fx.2 + 0), (fx.2 + 1), (fx.2 + 2), (fx.2 + 3), (fx.2 + 4), (fx.2 + 5), (fx.2 + 6), (fx.2 + 7), (fx.2 + 8), (fx.2 + 9), (fx.3 + 0), (fx.3 + 1), (fx.3 + 2), (fx.3 + 3), (fx.3 + 4), (fx.3 + 5), (fx.3 + 6), (fx.3 + 7), (fx.3 + 8), (fx.3 + 9), (fx.4 + 0), (fx.4 + 1), (fx.4 + 2), (fx.4 + 3), (fx.4 + 4), (fx.4 + 5), (fx.4 + 6), (fx.4 + 7), (fx.4 + 8), (fx.4 + 9), (fx.5 + 0), (fx.5 + 1), (fx.5 + 2), (fx.5 + 3), (fx.5 + 4), (fx.5 + 5), (fx.5 + 6), (fx.5 + 7), (fx.5 + 8), (fx.5 + 9), (fx.6 + 0), (fx.6 + 1), (fx.6 + 2), (fx.6 + 3), (fx.6 + 4), (fx.6 + 5), (fx.6 + 6), (fx.6 + 7), (fx.6 + 8), (fx.6 + 9), (fx.7 + 0), (fx.7 + 1), (fx.7 + 2), (fx.7 + 3), (fx.7 + 4), (fx.7 + 5), (fx.7 + 6), (fx.7 + 7), (fx.7 + 8), (fx.7 + 9), (fx.8 + 0), (fx.8 + 1), (fx.8 + 2), (fx.8 + 3), (fx.8 + 4), (fx.8 + 5), (fx.8 + 6), (fx.8 + 7), (fx.8 + 8), (fx.8 + 9), (fx.9 + 0), (fx.9 + 1), (fx.9 + 2), (fx.9 + 3), (fx.9 + 4), (fx.9 + 5), (fx.9 + 6), (fx.9 + 7), (fx.9 + 8), (fx.9 + 9)

; p = first digit not shown. Rounds half away from zero.
fround:
    c = 0 [w]
    load c 5
    p = p + 1
    a = a + c [m]
    jnc .nocarry
    goto fcarry
.nocarry:
    b = a [xs]                      ; e
    c = ram[R_KF]
    a = c [wp]                      ; blank characters from p down; a[1] = 12
    a <-> b [xs]                    ; a[2] = e
    jump a
.targets fp.0, fp.1, fp.2, fp.3, fp.4, fp.5, fp.6, fp.7, fp.8, fp.9

fnfix:
    if s S_ENG = 1 goto feng
    goto fsci

; Rounding carried out of the mantissa: the number shown is 10^(e+1) with the sign.
; a[2] = e, a[1] = n, a[13] = sign.
fcarry:
    shift right a [x]
    shift right a [x]               ; a[0] = e
    c = 0 [w]
    c = a + c [x]
    c = a + c [s]
    c = c + 1 [x]
    p = 12
    load c 1
    goto fmt_c

; FIX, negative exponent: one integer cell "0", the digits shifted right.
ffixneg:
    c -> ram[R_S3]
    c = ram[R_MODE]
    shift right c [x]               ; c[0] = n
    c = a + c [x]                   ; e + n >= 0: the leading digit is shown
    if c[xs] = 0 goto .fix
    c = c + 1 [x]                   ; e + n + 1 < 0: the number is below half a unit of the
    if c[xs] != 0 goto .sci         ; last cell, nothing significant can show
    p = 12                          ; e + n + 1 = 0: the leading digit is the first one
    load c 5                        ; rounded away; below 5 nothing shows
    p = 12
    if a >= c [p] goto .fix
    goto .sci
.fix:
    c = ram[R_S3]
    c = 0 - c [x]                   ; k = -e
    p = 1
    if c[p] != 0 goto .small        ; k >= 10
.shift:
    a = 0 [x]
    p = 12
.loop:
    shift right a [wp]
    c = c - 1 [x]
    if c[x] != 0 goto .loop
    s S_T2 = 1
    goto ndispatch
.small:
    c = c - 1 [x]
    p = 1
    if c[p] != 0 goto .sci          ; k >= 11: nothing significant can show
    c = c + 1 [x]
    jnc .shift
.sci:
    goto fsci_a                     ; (a still holds the number)
