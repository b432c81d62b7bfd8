; Conversions (units, temperatures, angles) and integer n!, in bank 1.
;
; Each conversion key has a stub of its own in bank 0 (to_mm, to_in, ...; B1KEY), which the
; model's top file names at the key's position; its entry in the selector table goes on to
; the routine in bank 1.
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

; The stubs in bank 0 (page 6) and the entries of the selector table (bank 1).
.org (PG_STOA << 8) + 0x44
    B1KEY dpct, sel.dpct
.if !HAS_FIN
    B1KEY to_rad, sel.rad
    B1KEY to_deg, sel.deg
    B1KEY to_hms, sel.hms
    B1KEY to_h, sel.h
.endif
.org (PG_STOA << 8) + 0x74
.if HAS_NFACT
    B1KEY to_fact, sel.fact
.endif
.if HAS_UNITS
    B1KEY to_mm, sel.mm
    B1KEY to_in, sel.in
    B1KEY to_kg, sel.kg
    B1KEY to_lbm, sel.lbm
.org (PG_STOA << 8) + 0xE3
    B1KEY to_ltr, sel.ltr
    B1KEY to_gal, sel.gal
    B1KEY to_degc, sel.degc
    B1KEY to_degf, sel.degf
.endif

.bank 1
.org SEL_CONV
sel.dpct: goto dpct1
.if !HAS_FIN
sel.rad: goto cv_rad
sel.deg: goto cv_deg
sel.hms: goto cv_hms
sel.h: goto cv_h
.endif
.if HAS_NFACT
sel.fact: goto cv_fact
.endif
.if HAS_UNITS
sel.mm: goto cv_mm
sel.in: goto cv_in
sel.kg: goto cv_kg
sel.lbm: goto cv_lbm
sel.ltr: goto cv_ltr
sel.gal: goto cv_gal
sel.degc: goto cv_degc
sel.degf: goto cv_degf
.endif

; The routines sit in the free words of bank-1 pages 5-11 after the logarithm kernel
; (logexp.asm, included first), each piece placed with .page: units and angles (7), the
; temperatures and cv_int (6), n! (10, 9, 11), Δ% (8), →H.MS and →H (5). Pages 13-15 are
; the statistics'. When the kernel needs a page, the piece there moves.
.page 7
; X times or divided by the constant in b.
cv_times:
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call xfmul
cv_result:
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x
cv_divide:
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call xfdiv
    goto cv_result

.if HAS_UNITS
; A unit constant: S_KEY0 = 1 divides X by it, 0 multiplies.
cv_in:
    s S_KEY0 = 1
    goto cv_inch
cv_mm:
    s S_KEY0 = 0
cv_inch:                            ; 25.4 mm per inch
    c = 0 [w]
    p = 12
    load c 2 5 4
    p = 0
    load c 1
    goto cv_unit
cv_lbm:
    s S_KEY0 = 1
    goto cv_pound
cv_kg:
    s S_KEY0 = 0
cv_pound:                           ; 0.45359237 kg per pound
    c = 0 [w]
    p = 12
    load c 4 5 3 5 9 2 3 7
    p = 2
    load c 9 9 9
    goto cv_unit
cv_gal:
    s S_KEY0 = 1
    goto cv_gallon
cv_ltr:
    s S_KEY0 = 0
cv_gallon:                          ; 3.785411784 litres per US gallon
    c = 0 [w]
    p = 12
    load c 3 7 8 5 4 1 1 7 8 4
    goto cv_unit
.endif
cv_deg:
    s S_KEY0 = 1
    goto cv_angle
cv_rad:
    s S_KEY0 = 0
cv_angle:                           ; π / 180
    c = 0 [w]
    p = 12
    load c 1 7 4 5 3 2 9 2 5 2
    p = 2
    load c 9 9 8
cv_unit:
    b <-> c [w]
    if s S_KEY0 = 1 goto cv_divide
    goto cv_times
.if HAS_UNITS
.page 6
; °F = °C × 1.8 + 32.
cv_degf:
    c = 0 [w]
    p = 12
    load c 1 8
    b <-> c [w]
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call xfmul
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 2
    p = 0
    load c 1
    b <-> c [w]
    call xfadd
    goto cv_result
; °C = (°F − 32) / 1.8.
cv_degc:
    c = 0 [w]
    p = 13
    load c 9 3 2                    ; -32
    p = 0
    load c 1
    b <-> c [w]
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call xfadd
    a = c [w]
    c = 0 [w]
    p = 12
    load c 1 8
    b <-> c [w]
    call xfdiv
    goto cv_result

.endif
.if HAS_NFACT
.page 10
; ---- n! ----------------------------------------------------------------------------------
; The product is kept unrounded: its mantissa M in R_S3 (thirteen digits, lead at 12), its
; exponent in m; j counts down from n in R_ESAV (two BCD digits). Each step multiplies
; M / 10 (rounded) by j with additions (tens, a shift, units) and normalises, rounding
; again when the product reaches digit 13; pack rounds once at the end. The roundings of
; the steps are each below 5E-12 of the value and of either sign.
cv_fact:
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
.page 9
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
.down:                              ; the lead at 13: one digit right, rounded
    c = 0 [w]
    p = 0
    load c 5
    a = a + c [w]
    shift right a [w]
    c = m
    c = c + 1 [x]
    c <-> m
.normal:
    a <-> c [w]
    c -> ram[R_S3]
    c = ram[R_ESAV]
    c = c - 1 [x]
    c -> ram[R_ESAV]
    goto .loop
.page 11
.finish:
    c = ram[R_S3]
    a = c [w]
    c = m
    s S_T1 = 0
    call xpack
    goto cv_result
.one:
    c = 0 [w]
    p = 12
    load c 1
    goto cv_result
.overflow:
    c = 0 [w]
    c = c - 1 [m]
    p = 1
    load c 9 9
    goto cv_result
.error:
    goto err0

.endif

; ---- Δ% (bank 1, page 8) ----------------------------------------------------------------
.page 8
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
.carry:
    shift right a [w]               ; a carry into digit 13
    c = b [w]
    c = c + 1 [x]
    b <-> c [w]
    goto .scaled
.small:                             ; |q| < 1: q moves right to the units at 12
    shift right a [w]
    c = c + 1 [x]
    jnc .small
    c = 0 [w]
    p = 12
    load c 1
    if s S_KEY0 = 1 goto .add
    a <-> c [w]
    a = a - c [w]                   ; 1 - q in 0.5 .. 1
    p = 12
    if a[p] != 0 goto .negative
    shift left a [w]
    c = 0 [w]
    c = c - 1 [x]
    b <-> c [w]
    s S_KEY0 = 1                   ; q - 1 < 0
    goto .scaled
.add:
    a = a + c [w]                   ; 1 + |q| in 1 .. 2
.negative:
    c = 0 [w]
    b <-> c [w]
    s S_KEY0 = 1
    goto .scaled

; ---- →H.MS and →H (bank 1, pages 6 and 5) -------------------------------------------------
; With H = INT |x| and the minutes M = INT t of the rest t:
;   →H.MS: t = 60 (|x| − H), S = 60 (t − M): H + (100 M + S) / 10^4
;   →H:    t = 100 (|x| − H), S = 100 (t − M): H + (60 M + S) / 3600
; The subtractions, the scalings by 100 and 10^-4 and 60 M are exact; 60 (|x| − H),
; 60 (t − M), the sums and 1/3600 round. The sign of x goes to the result.
.if !HAS_FIN
.page 6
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
.page 5
cv_hms:
    s S_KEY0 = 0
    goto cv_time
cv_h:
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
    c = ram[R_S3]
    a = c [w]
    call xfadd                      ; |x| - H
    if s S_KEY0 = 1 goto .hundred
    a = c [w]
    SIXTY
    call xfmul
    goto .minutes
.hundred:
    c = c + 1 [x]
    c = c + 1 [x]
.minutes:
    c -> ram[R_S3]                  ; t
    call cv_int
    c -> stack                      ; M
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = ram[R_S3]
    a = c [w]
    call xfadd                      ; t - M
    if s S_KEY0 = 1 goto .seconds100
    a = c [w]
    SIXTY
    call xfmul                      ; S
    c -> ram[R_S3]
    c = y
    c = c + 1 [x]
    c = c + 1 [x]                   ; 100 M
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call xfadd
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]                   ; / 10^4
    b <-> c [w]
    goto .hb
.seconds100:
    c = c + 1 [x]
    c = c + 1 [x]
    c -> ram[R_S3]                  ; S
    c = y
    a = c [w]
    SIXTY
    call xfmul                      ; 60 M
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call xfadd
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 6
    p = 0
    load c 3
    b <-> c [w]
    call xfdiv                      ; / 3600
.hours:
    b <-> c [w]
.hb:
    c = ram[R_ESAV]
    a = c [w]
    call xfadd
    if c[m] = 0 goto .signed
    a <-> c [w]
    c = ram[R_L]
    if c[s] = 0 goto .positive
    a <-> c [w]
    c = 0 - c - 1 [s]
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x
.positive:
    a <-> c [w]
.signed:
    goto cv_result
.endif

.bank 0
