; Conversions (units, temperatures, angles, →H.MS and →H), integer n! and Δ%.
;
; The conversions and n! need nothing of bank 1: they sit in the gaps of bank 0 (the
; model's top file names their entries, to_mm, to_in, ..., at the keys' positions), each
; entry turning the display off and closing digit entry itself. Δ% lives in bank 1, reached
; through its stub dpct (B1KEY) and the selector table.
;
; Every conversion is one operation on X with an exact constant, so it is correctly
; rounded, except the angle conversions, whose constant π/180 is rounded to ten digits
; (relative error 3.3E-12, far below a unit of the 10th digit), and the temperatures,
; which round twice (x · 1.8 + 32, (x − 32) / 1.8): their error is within half a unit of
; the 10th digit of the result plus half a unit of x · 1.8 (of (x − 32) / 1.8), so near
; 0 °F or 0 °C, where the result is much smaller than those, it is more than a unit of
; the result.
; LAST X is set; the result replaces X with stack lift enabled.
;
; n! of a non-negative integer n: the product n (n − 1) ... 1 kept to thirteen digits and
; rounded once; 70 and more overflow to 9.999999999E99; a negative or non-integer x is
; Error 0.

; HAS_UNITS and HAS_NFACT: see bank1keys.asm.

; The stub of Δ% in bank 0 (page 6) and its entry in the selector table (bank 1).
.org (PG_STOA << 8) + 0x44
    B1KEY dpct, sel.dpct

.bank 1
.org SEL_CONV
sel.dpct: goto dpct1

; ---- Δ% (bank 1) --------------------------------------------------------------------------
; On the financial models in page 8; on the scientific ones, whose pages 4-11 the
; trigonometry fills, in pieces in the free words of pages 13-15 (one block, for the
; tests' branches), each piece ending in a jump.
.macro DPCT_AT addr
.if HAS_FIN
.page 8
.else
.org \addr
.endif
.endm
DPCT_AT 0xDCD
; The result replaces X, stack lift enabled.
cv_result:
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x
DPCT_AT 0xFAE
; 100 (x − y) / y, rounded once. For y / 2 <= x <= 2 y (the unrounded x / y in 0.5 .. 2)
; x − y is exact and 100 (x − y) / y is one rounded division. Otherwise q = x / y is taken
; unrounded (pack with S_RAW) and 100 (q − 1), where no digits cancel,
; is rounded once; only eleven digits of q are known, so the result is within 0.6 of a
; unit of the 10th digit (correctly rounded but next to halfway cases), and within one unit
; for q in 10 .. 11, where q − 1 loses a digit. When |q| >= 10^11,
; x − y rounds to x by less than 10^-11 of it, and the first way is taken.
dpct1:
    c = ram[R_Y]
    if c[m] != 0 goto .some
    goto err0
.some:
    c = ram[R_X]
    c -> ram[R_L]
    if c[m] = 0 goto dpct_exact     ; -100
    a = c [w]
    c = ram[R_Y]
    b <-> c [w]
    s S_RAW = 1
    call xfdiv
    s S_RAW = 0
    b <-> c [w]                     ; b[x] = the exponent E of q
    c = b [w]
    if s S_T1 = 1 goto .negative
    if c[xs] != 0 goto .below
    goto .huge
DPCT_AT 0xFD8
.huge:
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    if c[xs] = 0 goto dpct_exact    ; |q| >= 10^11: y is below a unit of x
    c = b [w]
    if s S_T1 = 1 goto dpct_far     ; q < 0
    if c[x] != 0 goto dpct_far      ; q >= 10
    c = 0 [w]
    p = 12
    load c 2
    if a >= c [w] goto dpct_far     ; q in 2 .. 10
    goto dpct_exact
.negative:                          ; q < 0: never near 1
    if c[xs] = 0 goto .huge
    goto dpct_far
.below:
    c = c + 1 [x]
    if c[x] != 0 goto dpct_far      ; q < 0.1
    c = 0 [w]
    p = 12
    load c 5
    if a >= c [w] goto dpct_exact   ; q in 0.5 .. 1
    goto dpct_far
DPCT_AT 0xDB1
dpct_exact:
    c = ram[R_Y]
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = ram[R_X]
    a = c [w]
    call xfadd                      ; x - y, exact
    c = c + 1 [x]
    c = c + 1 [x]
    a = c [w]
    c = ram[R_Y]
    b <-> c [w]
    call xfdiv
    goto cv_result
DPCT_AT 0xD10
; a = |q| (lead at 12), b[x] = E, S_T1 = its sign: 100 (q - 1) from the thirteen digits.
dpct_far:
    s S_KEY0 = 0                   ; 1: q < 0, so |q - 1| = |q| + 1
    if s S_T1 = 0 goto .sign
    s S_KEY0 = 1
.sign:
    c = b [w]
    if c[xs] != 0 goto .small
    p = 12
.find:                              ; p = 12 - E: the digit of the units
    if c[x] = 0 goto .units
    if p = 0 goto .scaled           ; the units lie below the thirteen digits
    c = c - 1 [x]
    p = p - 1
    goto .find
DPCT_AT 0xF04
.units:
    c = 0 [w]
    load c 1
    if s S_KEY0 = 1 goto .plus
    a = a - c [w]                   ; q - 1 (q >= 2)
    p = 12
    if a[p] != 0 goto .scaled
    shift left a [w]                ; q in 10 .. 11: its lead moves to 11
    c = b [w]
    c = c - 1 [x]
    b <-> c [w]
    goto .scaled
DPCT_AT 0xDEE
.plus:
    a = a + c [w]
    if a[s] != 0 goto .carry
.scaled:                            ; b[x] = the exponent of q - 1
    s S_T1 = 0
    if s S_KEY0 = 0 goto .pack
    s S_T1 = 1
.pack:
    c = b [w]
    c = c + 1 [x]
    c = c + 1 [x]
    call xpack
    goto cv_result
DPCT_AT 0xDE5
.carry:
    shift right a [w]               ; a carry into digit 13
    c = b [w]
    c = c + 1 [x]
    b <-> c [w]
    goto .scaled
DPCT_AT 0xDC0
.small:                             ; |q| < 1: q moves right to the units at 12
    shift right a [w]
    c = c + 1 [x]
    jnc .small
    c = 0 [w]
    p = 12
    load c 1
    if s S_KEY0 = 1 goto .add
    goto .less
DPCT_AT 0xEB9
.less:
    a <-> c [w]
    a = a - c [w]                   ; 1 - q in 0.5 .. 1
    p = 12
    if a[p] != 0 goto .negative
    goto .shifted
DPCT_AT 0xF15
.shifted:
    shift left a [w]
    c = 0 [w]
    c = c - 1 [x]
    b <-> c [w]
    s S_KEY0 = 1                   ; q - 1 < 0
    goto .scaled
DPCT_AT 0xDD6
.add:
    a = a + c [w]                   ; 1 + |q| in 1 .. 2
.negative:
    c = 0 [w]
    b <-> c [w]
    s S_KEY0 = 1
    goto .scaled

.bank 0

; ---- Units, angles and temperatures (bank 0) ----------------------------------------------
; These need no bank-1 code: they sit in the gaps of bank-0 pages 8-11 (one 1024-word
; block, for the tests' branches), each key's entry closing digit entry itself. X times or
; divided by an exact constant; the result goes through unresult.
.org 0x9D5
; X times (S_KEY0 = 0) or divided by (1) the constant in c.
cv_unit:
    b <-> c [w]
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    if s S_KEY0 = 1 goto .divide
    call fmul
    goto unresult
.divide:
    call fdiv
    goto unresult
.if !HAS_FIN
to_rad:
    display off
    TERMX
    s S_KEY0 = 0
cv_angle:                           ; π / 180
    c = 0 [w]
    p = 12
    load c 1 7 4 5 3 2 9 2 5 2
    p = 2
    load c 9 9 8
    goto cv_unit
.org 0xA55
to_deg:
    display off
    TERMX
    s S_KEY0 = 1
    goto cv_angle
.endif
.if HAS_UNITS
.org 0x844
to_in:
    display off
    TERMX
    s S_KEY0 = 1
    goto cv_inch
to_mm:
    display off
    TERMX
    s S_KEY0 = 0
cv_inch:                            ; 25.4 mm per inch
    c = 0 [w]
    p = 12
    load c 2 5 4
    p = 0
    load c 1
    goto cv_unit
.org 0x864
to_lbm:
    display off
    TERMX
    s S_KEY0 = 1
    goto cv_pound
.org 0x874
to_kg:
    display off
    TERMX
    s S_KEY0 = 0
cv_pound:                           ; 0.45359237 kg per pound
    c = 0 [w]
    p = 12
    load c 4 5 3 5 9 2 3 7
    p = 2
    load c 9 9 9
    goto cv_unit
.org 0x895
to_gal:
    display off
    TERMX
    s S_KEY0 = 1
    goto cv_gallon
.org 0x8B6
to_ltr:
    display off
    TERMX
    s S_KEY0 = 0
cv_gallon:                          ; 3.785411784 litres per US gallon
    c = 0 [w]
    p = 12
    load c 3 7 8 5 4 1 1 7 8 4
    goto cv_unit
.org 0xBE2
; °F = °C × 1.8 + 32.
to_degf:
    display off
    TERMX
    c = 0 [w]
    p = 12
    load c 1 8
    b <-> c [w]
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call fmul
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 2
    p = 0
    load c 1
    b <-> c [w]
    call fadd
    goto unresult
.org 0xABB
; °C = (°F − 32) / 1.8.
to_degc:
    display off
    TERMX
    c = 0 [w]
    p = 13
    load c 9 3 2                    ; -32
    p = 0
    load c 1
    b <-> c [w]
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call fadd
    goto degc_div
.org 0xA83
degc_div:
    a = c [w]
    c = 0 [w]
    p = 12
    load c 1 8
    b <-> c [w]
    call fdiv
    goto unresult
.endif

; ---- →H.MS and →H (bank 0, the gaps of pages 4-7) ------------------------------------------
; With H = INT |x| and the minutes M = INT t of the rest t:
;   →H.MS: t = 60 (|x| − H), S = 60 (t − M): H + (100 M + S) / 10^4
;   →H:    t = 100 (|x| − H), S = 100 (t − M): H + (60 M + S) / 3600
; The subtractions, the scalings by 100 and 10^-4 and 60 M are exact; 60 (|x| − H),
; 60 (t − M), the sums and 1/3600 round. The sign of x goes to the result.
.if !HAS_FIN
.org 0x77D
; c = INT c (a leaf: a, b, c, p).
cv_int:
    if c[xs] != 0 goto .zero
    a = c [w]
    b = a [w]
    p = 11
.count:
    c = c - 1 [x]
    jnc .less
    a = 0 [wp]
    a = a + b [x]
    a <-> c [w]
    return
.less:
    p = p - 1
    if p != 2 goto .count
    c = b [w]
    return
.zero:
    c = 0 [w]
    return
; b = 60.
.macro SIXTY
    c = 0 [w]
    p = 12
    load c 6
    p = 0
    load c 1
    b <-> c [w]
.endm
.org 0x7D4
to_hms:
    display off
    TERMX
    s S_KEY0 = 0
    goto cv_time
to_h:
    display off
    TERMX
    s S_KEY0 = 1
cv_time:
    c = ram[R_X]
    c -> ram[R_L]
    c = 0 [s]
    c -> ram[R_S3]                  ; |x|
    call cv_int
    c -> ram[R_ESAV]                ; H
    c = 0 - c - 1 [s]
    b <-> c [w]
    goto cv_time2
.org 0x4E7
cv_time2:
    c = ram[R_S3]
    a = c [w]
    call fadd                       ; |x| - H
    if s S_KEY0 = 1 goto .hundred
    a = c [w]
    SIXTY
    call fmul
    goto .minutes
.hundred:
    c = c + 1 [x]
    c = c + 1 [x]
.minutes:
    c -> ram[R_S3]                  ; t
    call cv_int
    c -> stack                      ; M
    goto cv_time3
.org 0x5E7
cv_time3:
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = ram[R_S3]
    a = c [w]
    call fadd                       ; t - M
    if s S_KEY0 = 1 goto cv_sec100
    a = c [w]
    SIXTY
    call fmul                       ; S
    c -> ram[R_S3]
    c = y
    c = c + 1 [x]
    c = c + 1 [x]                   ; 100 M
    goto cv_hms4
.org 0x4BB
cv_hms4:
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call fadd
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]                   ; / 10^4
    b <-> c [w]
    goto cv_hours
.org 0x420
cv_sec100:
    c = c + 1 [x]
    c = c + 1 [x]
    c -> ram[R_S3]                  ; S
    c = y
    a = c [w]
    SIXTY
    call fmul                       ; 60 M
    goto cv_sec100b
.org 0x520
cv_sec100b:
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call fadd
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 6
    goto cv_sec100c
.org 0x620
cv_sec100c:
    p = 0
    load c 3
    b <-> c [w]
    call fdiv                       ; / 3600
    b <-> c [w]
    goto cv_hours
.org 0x720
; H + the fraction in b, with the sign of x.
cv_hours:
    c = ram[R_ESAV]
    a = c [w]
    call fadd
    if c[m] = 0 goto cv_done
    a <-> c [w]
    c = ram[R_L]
    if c[s] = 0 goto .positive
    a <-> c [w]
    c = 0 - c - 1 [s]
    c -> ram[R_X]
    goto fin_lift
.org 0x735
.positive:
    a <-> c [w]
cv_done:
    goto unresult
.endif

.if HAS_NFACT
.org 0xA00
; ---- n! (bank 0, the gaps of pages 8, 10 and 11) -------------------------------------------
; The product is kept unrounded: its mantissa M in R_S3 (thirteen digits, lead at 12), its
; exponent in m; j counts down from n in R_ESAV (two BCD digits). Each step multiplies
; M / 10 (rounded) by j with additions (tens, a shift, units) and normalises, rounding
; again when the product reaches digit 13; pack rounds once at the end. The roundings of
; the steps are each below 5E-12 of the value and of either sign.
to_fact:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    if c[s] != 0 goto .error
    if c[m] = 0 goto .one
    if c[xs] != 0 goto .error       ; 0 < x < 1
    a = c [w]
    a = 0 [x]
.drop:                              ; the integer digits out: what is left must be 0
    shift left a [m]
    c = c - 1 [x]
    jnc .drop
    if a[m] != 0 goto .error
    c = ram[R_X]
    p = 1
    if c[p] != 0 goto .overflow     ; 10^10 and more
    p = 0
    if c[p] = 0 goto .start         ; 1 .. 9
    c = c - 1 [x]
    if c[x] != 0 goto .overflow     ; 100 and more
    c = ram[R_X]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 7
    if a >= c [m] goto .overflow    ; 70 and more
.start:                             ; j = n: its digits 12 (and 11) rotated round to 1..0
    c = ram[R_X]
    a = c [w]
    p = 0
    if c[p] = 0 goto .single
    rotate left a
.single:
    rotate left a
    rotate left a
    a = 0 [ms]
    a = 0 [xs]
    a <-> c [w]
    c -> ram[R_ESAV]
    c = 0 [w]
    c <-> m                         ; exponent 0
    p = 12
    load c 1
    c -> ram[R_S3]                  ; M = 1
    goto .loop
.org 0xAD0
.loop:
    c = ram[R_ESAV]
    if c[x] = 0 goto .finish
    c = ram[R_S3]
    a = c [w]
    c = 0 [w]
    p = 0
    load c 5
    a = a + c [w]
    shift right a [w]               ; M / 10, rounded: the lead at 11 (or 12)
    b = a [w]
    a = 0 [w]
    c = m
    c = c + 1 [x]
    c <-> m
    c = ram[R_ESAV]
    p = 1
.tens:                              ; a = (M / 10) j, below 10^14
    c = c - 1 [p]
    jnc .tadd
    shift left a [w]
    p = 0
.units:
    c = c - 1 [p]
    jnc .uadd
    if a[s] != 0 goto .down
    p = 12
.norm:
    if a[p] != 0 goto .normal
    shift left a [w]
    c = m
    c = c - 1 [x]
    c <-> m
    goto .norm
.tadd:
    a = a + b [w]
    jnc .tens
.uadd:
    a = a + b [w]
    jnc .units
.normal:
    a <-> c [w]
    c -> ram[R_S3]
    c = ram[R_ESAV]
    c = c - 1 [x]
    c -> ram[R_ESAV]
    goto .loop
.org 0x822
.down:                              ; the lead at 13: one digit right, rounded
    c = 0 [w]
    p = 0
    load c 5
    a = a + c [w]
    shift right a [w]
    c = m
    c = c + 1 [x]
    c <-> m
    goto .normal
.org 0xA8E
.finish:
    c = ram[R_S3]
    a = c [w]
    c = m
    s S_T1 = 0
    call pack
    goto unresult
.one:
    c = 0 [w]
    p = 12
    load c 1
    goto unresult
.overflow:
    c = 0 [w]
    c = c - 1 [m]
    p = 1
    load c 9 9
    goto unresult
.error:
    goto err0

.endif
