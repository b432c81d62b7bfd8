; SIN, COS and TAN: argument reduction and the rotation kernel (bank 1).
;
; Reduction. DEG and GRD reduce |x| modulo 360 or 400 exactly in decimal: the mantissa
; (units at digit 10) moves left one digit per exponent step and loses every multiple of
; the turn at once (10^k is 280 modulo 360 and 0 modulo 400 for k >= 4, so exponents
; beyond 13 count as 13); then the half, quarter and eighth turns are taken off. RAD
; reduces modulo pi/4 the same way on a pair of words (pi/4 to 27 digits, so that
; arguments up to about 1E13 keep ten digits), counting the eighths modulo 8. Each half,
; quarter and odd eighth changes the function that is left (sin and cos swap, tan becomes
; cot) or its sign, so that one of sin, cos, tan or cot of phi remains, 0 <= phi <= pi/4.
; DEG and GRD turn phi into radians by one fixed-point product.
;
; Kernel. h = phi/2 (h < pi/8) is taken apart into q_j atan(10^-j), j = 1..6, kept scaled
; by 10^j as in the logarithm (C_j, thirteen digits); the rest r < 1E-6 is the angle of the
; vector (1, r) to within 4E-19. The vector is turned by atan(10^-j) q_j times each:
; x' = x - y 10^-j, y' = y + x 10^-j, which keeps the angle exact and stretches the length.
; y is kept scaled by 10^s (s = the leading zero digits of h), so that small angles keep
; thirteen digits. With P = x^2 + y^2, U = 2xy, V = x^2 - y^2 the stretch cancels:
; sin phi = U/P, cos phi = V/P, tan phi = U/V, cot phi = V/U, one division each. phi below
; 1E-6 gives sin = tan = phi and cos = 1 (the next terms are below 2E-13 of the result).
;
; The handlers are entered by jump from bank 0 (f_sin, f_cos, f_tan) after TERMX; they
; leave through xpack and to_unresult, or err0 for TAN of an odd multiple of 90 degrees
; (100 grads; stack and LAST X as they were). Registers: a, b, c, m; RAM: X (x of the
; vector, once LAST X holds the argument), R_S3 (its y), R_ESAV (the old LAST X during the
; reduction, then the level counter j - s in digits 2..0 and s in 5..3).

.equ S_TCOS = S_POINT           ; the function left is cos (cot with S_TTAN)
.equ S_TTAN = S_LOG             ; tan or cot
.equ S_TGRD = S_T2              ; GRD: the turn is 400
.equ S_TRAD = S_PHA             ; RAD: the rest of the reduction is on two words

.macro SFLIP bit
    if s \bit = 1 goto .on\@
    s \bit = 1
    goto .end\@
.on\@:
    s \bit = 0
.end\@:
.endm

; The half turn: sin and cos change sign.
.macro HALFTURN
    if s S_TTAN = 1 goto .h\@
    SFLIP S_NEGR
.h\@:
.endm
; The quarter turn: sin becomes cos, cos -sin, tan -cot.
.macro QUARTERTURN
    if s S_TTAN = 1 goto .n\@
    if s S_TCOS = 0 goto .t\@
.n\@:
    SFLIP S_NEGR
.t\@:
    SFLIP S_TCOS
.endm

; h, levels 1 and 2: a = the rest scaled by 10^j; C_j (10^13 less the digits loaded: 1 - C_j
; is short) subtracted while it fits, the count in m[6 - j]; then one digit more (levels 3
; to 6: trig_lk).
.macro TRDEC j
    c = 0 [w]
.if (\j) == 1
    p = 10
    load c 3 3 1 3 4 7 5 0 8 8 4
.else
    p = 8
    load c 3 3 3 3 1 3 3 3 5
.endif
    p = 12
    c = 0 - c [wp]                  ; C_j = 1 - that
    p = 6 - (\j)
    goto .s\@
.c\@:
    c <-> m
    c = c + 1 [p]
    c <-> m
.s\@:
    a = a - c [w]
    jnc .c\@
    a = a + c [w]
    shift left a [w]
.endm

.if !HAS_FIN                        ; the scientific models only
.bank 1
.page 11
; ---- SIN, COS, TAN: the function and its sign ----------------------------------------
sin1:
    s S_TCOS = 0
    s S_TTAN = 0
    goto trig
cos1:
    s S_TCOS = 1
    s S_TTAN = 0
    goto trig
tan1:
    s S_TCOS = 0
    s S_TTAN = 1
trig:
    s S_NEGR = 0
    s S_TGRD = 0
    s S_TRAD = 0
    c = ram[R_L]
    c -> ram[R_ESAV]
    c = ram[R_X]
    c -> ram[R_L]
    if c[m] = 0 goto trig_zero
    if c[s] = 0 goto .positive
    if s S_TCOS = 1 goto .positive  ; cos is even
    s S_NEGR = 1
.positive:
    a = c [w]
    a = 0 [s]
    c = ram[R_MODE]
    p = 4
    if c[p] = 0 goto .native        ; DEG
    c = c - 1 [p]
    if c[p] = 0 goto .rad
    s S_TGRD = 1
.native:
    b = a [w]
    c = b [x]
    a = 0 [x]
    if c[xs] != 0 goto .small       ; |x| < 1: less than an eighth of the turn
    goto trig_turns
.small:
    goto trig_radians
.rad:
    goto trig_rad

; phi = 0 exactly: sin and tan 0, cos 1, cot an error.
trig_zero:
    c = 0 [w]
    if s S_TCOS = 0 goto .result
    if s S_TTAN = 0 goto .one
    c = ram[R_L]                    ; X and LAST X back as they were
    c -> ram[R_X]
    c = ram[R_ESAV]
    c -> ram[R_L]
    goto err0
.one:
    p = 12
    load c 1
    if s S_NEGR = 0 goto .result
    c = 0 - c - 1 [s]
.result:
    goto to_unresult

; a = a / b (both with the lead at 12, b not 0): thirteen quotient digits with the lead at
; 12 (0 there when a < b); c = m.
wdiv:
    c = 0 [w]
    p = 12
    goto .sub
.count:
    c = c + 1 [p]
.sub:
    a = a - b [w]
    jnc .count
    a = a + b [w]
    if p = 0 goto .done
    p = p - 1
    shift left a [w]
    goto .sub
.done:
    a <-> c [w]
    c = m
    return

; Shift a right by c[x] digits (shrx), or by twice c[m] (shrm2).
shrx:
    goto .count
.shift:
    shift right a [w]
.count:
    c = c - 1 [x]
    jnc .shift
    return
shrm2:
    goto .count
.shift:
    shift right a [w]
    shift right a [w]
.count:
    c = c - 1 [m]
    jnc .shift
    return

.page 8
; |x| >= 1 in DEG or GRD, a = its mantissa, c[x] = its exponent: x modulo the turn,
; exactly, with the units at digit 10.
trig_turns:
    b = a [w]
    a = c [x]                       ; a[x] = e
    c = 0 [w]
    p = 1
    load c 1 3
    if a >= c [x] goto .capped
    a <-> c [x]
.capped:                            ; c[x] = min(e, 13)
    a <-> b [w]
    shift right a [w]
    shift right a [w]               ; units at 10
    p = 12
    load c 3 6
    if s S_TGRD = 0 goto .step
    p = 12
    load c 4 0
    goto .step
.digit:
    shift left a [w]
.sub:
    a = a - c [ms]
    jnc .sub
    a = a + c [ms]
.step:
    c = c - 1 [x]
    jnc .digit
    if s S_TGRD = 0 goto .degrees
    s S_TGRD = 0
    b = a [w]                       ; grads times 0.9, exactly: degrees
    shift left a [w]
    a = a - b [w]
    shift right a [w]
.degrees:                           ; the eighths: Q in m, the rest in X
    c = 0 [w]
    c <-> m
    c = 0 [w]
    p = 11
    load c 4 5
    goto .eighths
.count:
    a = a - c [w]
    c <-> m
    c = c + 1 [x]
    c <-> m
.eighths:
    if a >= c [w] goto .count
    a <-> c [w]
    c -> ram[R_X]
    c = m
    a = c [w]
; a[x] = Q, the number of eighths of the turn (0..7), the rest in X (and R_S3 in RAD):
; the half, the quarter and an odd eighth change the function and its sign.
trig_octant:
    c = 0 [w]
    p = 0
    load c 4
    if a >= c [x] goto .half
    goto .quarter
.half:
    a = a - c [x]
    HALFTURN
.quarter:
    c = 0 [w]
    p = 0
    load c 2
    if a >= c [x] goto .quarteroff
    goto .eighth
.quarteroff:
    a = a - c [x]
    QUARTERTURN
.eighth:
    if a[x] != 0 goto .odd
    if s S_TRAD = 1 goto .radeven
    c = ram[R_X]
    a = c [w]
    goto trig_degwide
.radeven:
    c = ram[R_S3]
    b <-> c [w]
    c = ram[R_X]
    a = c [w]
    goto trig_radwide
.odd:                               ; the rest of the eighth from its far end
    SFLIP S_TCOS
    if s S_TRAD = 0 goto .degodd
    goto trig_radodd
.degodd:
    c = 0 [w]
    p = 11
    load c 4 5
    a = c [w]
    c = ram[R_X]
    a = a - c [w]
; a = phi in degrees, units at 10.
trig_degwide:
    if a[w] != 0 goto .nonzero
    goto trig_zero
.nonzero:
    c = 0 [w]
    p = 0
    load c 2                        ; digit 12 weighs 100
    call wnorm
    goto trig_radians

.page 5
; ---- RAD: |x| modulo pi/4 on two words (a high, b low; units at 13): e + 1 steps (in
; R_ESAV[m]) of times 10 and the multiples taken off, the eighths counted in R_ESAV[x]
; in binary (times 10 is times 2 modulo 8). pi/4 high in X, low in R_S3 meanwhile.
trig_rad:
    b = a [w]
    a = 0 [x]                       ; x 10^-(e + 1), units at 13
    c = b [x]
    c = c + 1 [x]                   ; e + 1 steps (e >= -1)
    if c[xs] = 0 goto .steps
    c = b [x]
    goto trig_kernel                ; |x| < 0.1
.steps:
    b = 0 [w]
    a <-> c [w]
    a = 0 [ms]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    a <-> c [w]                     ; the steps in [m], Q = 0
    c -> ram[R_ESAV]
    call pi4hi
    c -> ram[R_X]
    call pi4lo
    c -> ram[R_S3]
.reduce:
    c = ram[R_S3]
    a <-> b [w]
    a = a - c [w]                   ; the low words
    jnc .nolow
    a <-> b [w]
    a = a - 1 [w]                   ; their borrow
    jnc .high
    goto .restorelow                ; high part 0: the carry of the restore mends it
.nolow:
    a <-> b [w]
.high:
    c = ram[R_X]
    a = a - c [w]
    jnc .counted
    a = a + c [w]
.restorelow:
    c = ram[R_S3]
    a <-> b [w]
    a = a + c [w]
    jnc .nocarry
    a <-> b [w]
    a = a + 1 [w]
.next:
    c = ram[R_ESAV]
    c = c - 1 [m]
    jnc .times10
    goto trig_radq
.times10:
    binary
    c = c + c [x]                   ; Q = 10 Q, as 2 Q (modulo 8)
    decimal
    c -> ram[R_ESAV]
    call pairsh
    goto .reduce
.nocarry:
    a <-> b [w]
    goto .next
.counted:
    c = ram[R_ESAV]
    binary
    c = c + 1 [x]
    decimal
    c -> ram[R_ESAV]
    goto .reduce
    goto trig_radq
.page 5
trig_radq:
    b <-> c [w]
    c -> ram[R_S3]                  ; low
    a <-> c [w]
    c -> ram[R_X]                   ; high
    c = b [w]                       ; Q modulo 16 in digit 0 (binary): modulo 8
    a = 0 [w]
    p = 0
    a = c [p]
    c = 0 [w]
    load c 8
    binary
    if a >= c [x] goto .m8
    goto .m8done
.m8:
    a = a - c [x]
.m8done:
    decimal
    s S_TRAD = 1
    goto trig_octant
.page 5

.page 6
; An odd eighth: pi/4 - the rest, on the two words.
trig_radodd:
    call pi4lo
    a = c [w]
    c = ram[R_S3]
    s S_T1 = 0
    a = a - c [w]
    jnc .nob
    s S_T1 = 1                      ; a borrow from the high part
.nob:
    b = a [w]
    call pi4hi
    a = c [w]
    c = ram[R_X]
    a = a - c [w]
    if s S_T1 = 0 goto trig_radwide
    a = a - 1 [w]
; a, b = phi (units at 13) as a wide number: the lead to digit 12.
trig_radwide:
    if a[w] != 0 goto .nonzero
    if b[w] = 0 goto .zero
.nonzero:
    c = 0 [w]
    c = c - 1 [x]                   ; digit 12 weighs 1/10
    c <-> m
.lead:
    if a[s] != 0 goto .wide
    p = 12
    if a[p] != 0 goto .wide
    call pairsh
    c <-> m
    c = c - 1 [x]
    c <-> m
    goto .lead
.wide:
    c = m
    call wnorm
    goto trig_kernel
.zero:
    goto trig_zero

.page 7
; ---- The kernel: a = phi (lead at 12), c[x] = its exponent (at most -1) ----------------
trig_kernel:
    c <-> m
    c = m
    b = a [w]
    a = c [x]
    c = 0 [w]
    p = 2
    load c 9 9 4
    if a >= c [x] goto .large       ; phi >= 1E-6
    a <-> b [w]
    if s S_TCOS = 0 goto .phi       ; sin and tan: phi
    if s S_TTAN = 1 goto .cot
    c = 0 [w]                       ; cos: 1
    p = 12
    load c 1
    a = c [w]
    c = 0 [w]
    goto trig_result
.cot:                               ; cot: 1 / phi
    b = a [w]
    c = 0 [w]
    p = 12
    load c 1
    a = c [w]
    c = m
    c = 0 - c [x]
    goto trig_quot
.phi:
    c = m
    goto trig_result
.large:                             ; h = phi / 2 = 5 phi / 10
    a <-> b [w]
    b = a [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]
    c = m
    c = c - 1 [x]
    call wnorm
    c = 0 - c - 1 [x]               ; s = -1 - the exponent of h
    b = a [w]
    a = 0 [w]
    a = c [x]                       ; a = s
    c = 0 [w]
    c <-> m                         ; the counts, 0
    c = 0 [w]
    p = 0
    load c 6
    c = a - c [x]
    c = 0 - c [x]                   ; 6 - s
    shift left a [w]
    shift left a [w]
    shift left a [w]
    c = a + c [w]                   ; and s in 5..3
    c -> ram[R_ESAV]
    a <-> b [w]                     ; a = h 10^s (units at 13)
    c = 0 [w]
    p = 6
    load c 3 3 3 3 3 3 1            ; 1 - C_3 (10^-6 / 3 less 2E-13)
    b <-> c [w]
    c = ram[R_ESAV]
    c = c - 1 [m]
    jnc .s1
    goto trig_l0
.s1:
    c = c - 1 [m]
    jnc .s2
    goto trig_l1
.s2:
    c = c - 1 [m]
    jnc .s3
    goto trig_l2
.s3:                                ; s >= 3: the levels before s hold nothing
    goto trig_lskip

.page 9
trig_l0:                            ; (h < pi/8: no atan 1 in it)
    shift left a [w]
trig_l1:
    TRDEC 1
trig_l2:
    TRDEC 2
    p = 3
; Levels 3 to 6, b = 1 - C_j = 10^-2j / 3 (to thirteen digits; two digits less a level).
trig_lk:
    c = b [w]
    c = 0 - c [w]
    c = 0 [s]                       ; C_j
    goto .sub
.count:
    c <-> m
    c = c + 1 [p]
    c <-> m
.sub:
    a = a - c [w]
    jnc .count
    a = a + c [w]
    shift left a [w]
    if p = 0 goto .vector
    p = p - 1
    shift right b [w]
    shift right b [w]
    goto trig_lk
; a = r 10^7: the vector (1, r 10^s), y = r shifted right 7 - s.
.vector:
    shift right a [w]
    c = ram[R_ESAV]
    call shrx
    a <-> c [w]
    c -> ram[R_S3]
    c = 0 [w]
    p = 13
    load c 1
    c -> ram[R_X]
    goto rot_level
; s >= 3: p = 6 - s, b two digits less for each level from 3 to s.
trig_lskip:
    p = 3
.skip:
    c = c - 1 [m]
    jnc .further
    goto trig_lk
.further:
    shift right b [w]
    shift right b [w]
    p = p - 1
    goto .skip

; c = pi/4 to thirteen digits (units at 13), and the fourteen digits after them.
pi4hi:
    c = 0 [w]
    p = 12
    load c 7 8 5 3 9 8 1 6 3 3 9 7 4
    return
pi4lo:
    p = 13
    load c 4 8 3 0 9 6 1 5 6 6 0 8 4 6
    return

; a, b: times 10 as one number.
pairsh:
    a <-> b [w]
    rotate left a
    a <-> b [w]
    shift left a [w]
    p = 0
    c = b [p]
    a = c [p]
    b = 0 [p]
    return

.page 5

.page 10
; Turn the vector: level j = 6 down to s, its count in m[0].
rot_level:
    c <-> m
    p = 0
    c = c - 1 [p]
    jnc .step
    shift right c [w]
    c <-> m
    c = ram[R_ESAV]
    c = c - 1 [x]
    jnc .next
    goto rot_done
.next:
    c -> ram[R_ESAV]
    goto rot_level
.step:
    goto rot_step
.page 8
; a / b (both units at 13), c[x] = minus the exponent to add: the result.
trig_div:
    a <-> b [w]
    call wnorm
    c = 0 - c [x]
    a <-> b [w]
    call wnorm
; a / b with the leads at 12, c[x] = the exponent.
trig_quot:
    c <-> m
    call wdiv
    call wnorm
; a, c[x] = the result, S_NEGR its sign.
trig_result:
    s S_T1 = 0
    if s S_NEGR = 0 goto .pack
    s S_T1 = 1
.pack:
    call xpack
    goto to_unresult
.bank 0

; The keys, in bank 0: digit entry ends there, then a bank toggle.
.page PG_FUNC
f_sin:
    display off
    TERMX
    TOBANK1 sin_go, sin1
.page PG_SCI
f_cos:
    display off
    TERMX
    TOBANK1 cos_go, cos1
f_tan:
    display off
    TERMX
    TOBANK1 tan_go, tan1
.endif
