; LN and e^x: the shared logarithm and exponential kernel (bank 1).
;
; Both work in fixed point in the whole 14-digit word with the units in digit 13 (13
; decimals), on the factors 1 + 10^-j, j = 0..7, whose logarithms C_j are kept scaled by
; 10^j (thirteen significant digits each, CSLOAD):
;
; ln: M (the mantissa of x, 1 <= M < 10) is multiplied by 1 + 10^-j (a copy shifted right
;     j digits, added) as often as the product stays below 10, q_j times; the q_j go to
;     digit 13 - j of c. Then ln M = ln 10 - sum q_j C_j - d/10 with d = 10 - the product
;     (d <= 1E-6, the next term d^2/200 is below 5E-15), summed from j = 7 down to 0 as
;     R = q_j C_j 10^j + R / 10, which rounds once per level only. ln x = ln M + e ln 10.
;     Worst error of R over a sweep: 3.2E-13, so a result of 1E-3 or more is within half
;     a unit of its 10th digit before the rounding. Nearer 1 (|x - 1| < 0.002) the
;     series u - u^2 (1/2 - u/3 + u^2/4), u = x - 1 exact, is summed with the arithmetic
;     of bank 0 (far calls): the bracket needs only ten digits, and the last addition
;     rounds u + (the rest) once.
; e^x: y = x - k ln 10 (ln 10 in thirteen digits, 10 ln 10 first), 0 <= y < ln 10; y is
;     taken apart into q_j C_j (subtracted while they fit, one digit more of y at every
;     level) and the rest r < 1E-7; then 1 + r is multiplied by 1 + 10^-j q_j times each.
;     The result is that product times 10^k. Overflow gives 9.999999999E99, underflow 0.
;
; The handlers are entered by jump from bank 0 (f_ln, f_exp) after TERMX; they leave
; through xpack and to_unresult. Registers: a, b, c, m; RAM scratch R_S3 and R_ESAV (X and
; LAST X are the keys' own). No return-stack entries of their own: the far calls are made at
; depth 0.
;
; Continuations. Bank-1 code in the middle of a longer computation uses the same kernel
; through the entries ln_c (ln of c > 0), ln1p_c (ln(1 + c), c > -1; financial models),
; exp_c (e to the power of c) and exp_w (e to the power of a wide number): it sets S_CONT,
; pushes the page-11 offset of its continuation onto the processor stack (CONTPUSH), and
; jumps to the entry with an empty return stack. The end pops the offset and jumps there
; through cont_go (page 11), with the return stack empty again: the logarithm as a wide
; number in b (lead at 12, thirteen digits; b = 0 for ln 1), c[x] and S_T1; the exponential
; packed and rounded in c. Several continuations may be pushed at once (the last pushed is
; taken first); y^x pushes two. The processor stack registers y, z, t are the callers':
; neither the kernel nor the arithmetic touches them, apart from one entry the series of
; ln near 1 pushes and pops. The kernel uses a, b, c, m, R_S3 and R_ESAV only (firmware/
; README.md, Call discipline).


; b = a shifted right j digits.
.macro SHIFTB j
    b = a [w]
.if (\j) >= 1
    shift right b [w]
.endif
.if (\j) >= 2
    shift right b [w]
.endif
.if (\j) >= 3
    shift right b [w]
.endif
.if (\j) >= 4
    shift right b [w]
.endif
.if (\j) >= 5
    shift right b [w]
.endif
.if (\j) >= 6
    shift right b [w]
.endif
.if (\j) >= 7
    shift right b [w]
.endif
.endm

; ln, first pass, level j: a = the product (units at 13); q_j counts in c[13 - j].
.macro LNDIV j
    p = 13 - (\j)
    goto .l\@
.q\@:
    c = c + 1 [p]
.l\@:
    SHIFTB \j
    a = a + b [w]
    jnc .q\@                        ; still below 10: keep the factor
    a = a - b [w]
.endm

; ln, second pass, level j: a = R; q_j in m[13 - j]. R = R + q_j C_j, then R / 10.
.macro LNHOR j
    call cs\j                       ; b = C_j, the count in c
    b <-> c [w]
    c = m
    goto .r\@
.a\@:
    a = a + b [w]
.r\@:
    c = c - 1 [p]
    jnc .a\@
.if (\j) > 0
    shift right a [w]
.endif
.endm

; e^x, first pass, level j: a = y scaled by 10^j; C_j subtracted while it fits, the count
; in m[13 - j]; then one digit more of y.
.macro EXPDEC j
    call cs\j                       ; b = C_j
    b <-> c [w]
    call decq
.endm

; e^x, second pass, level j: a = the product; times 1 + 10^-j, m[13 - j] times.
.macro EXPMUL j
    p = 13 - (\j)
    goto .r\@
.m\@:
    c <-> m
    SHIFTB \j
    a = a + b [w]
.r\@:
    c <-> m
    c = c - 1 [p]
    jnc .m\@
    c <-> m
.endm

.bank 1
.page 5
; ---- LN ----------------------------------------------------------------------------------
ln1:
    s S_LOG = 0
.if !HAS_FIN                        ; LOG and 10^x: the scientific models only
    goto ln_checked
log1:
    s S_LOG = 1
.endif
ln_checked:
    s S_CONT = 0
    c = ram[R_X]
    if c[m] = 0 goto .bad
    if c[s] = 0 goto .positive
.bad:
    goto err0
.positive:
    c -> ram[R_L]
; The logarithm of c (positive): a wide result (see wnorm) for LN, LOG or a continuation.
ln_c:
    a = c [w]
    c = 0 [w]
    p = 12
    if a[x] != 0 goto .below1
    load c 1 0 0 2                  ; e = 0: near 1 below 1.002
    if a >= c [m] goto .general
    goto ln_series
.below1:
    c = c - 1 [x]
    c = a - c [x]
    if c[x] != 0 goto .general      ; e is not -1
    load c 9 9 8                    ; e = -1: near 1 from 0.998 on
    if a >= c [m] goto ln_m.series
.general:
    a <-> c [x]                     ; c[x] = e
    a = 0 [x]
; a = the mantissa (lead at 12, up to thirteen digits), c[x] = the exponent.
ln_m:
    shift left a [w]                ; M, units at 13
    c = 0 [ms]                      ; e stays in c[x] (then m[x]) under the q_j
    LNDIV 0
    LNDIV 1
    LNDIV 2
    LNDIV 3
    LNDIV 4
    LNDIV 5
    LNDIV 6
    LNDIV 7
    c <-> m                         ; m = the q_j, m[x] = e
    a <-> c [w]
    c = 0 - c [w]                   ; d = 10 - the product
    a = c [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]                ; R = d 10^6: the term d/10 at the scale of level 7
    goto ln_horner
.series:
    goto ln_series

.page 6
ln_horner:
    LNHOR 7
    LNHOR 6
    LNHOR 5
    LNHOR 4
    LNHOR 3
    LNHOR 2
    LNHOR 1
    LNHOR 0
    goto ln_combine

; The constant source of both kernels: c = C_j = 10^j ln(1 + 10^-j) with the units in digit
; 13 (which is 0) and thirteen digits below, p = 13 - j. The constants near 1 are loaded as
; 1 - C_j and turned round.
cs0:
    c = 0 [w]
    p = 12
    load c 6 9 3 1 4 7 1 8 0 5 5 9 9 ; (p = 13 after the last digit)
    return
cs1:
    c = 0 [w]
    p = 12
    load c 9 5 3 1 0 1 7 9 8 0 4 3 2
    p = 12
    return
cs2:
    c = 0 [w]
    p = 12
    load c 9 9 5 0 3 3 0 8 5 3 1 6 8
    p = 11
    return
cs3:
    c = 0 [w]
    p = 12
    load c 9 9 9 5 0 0 3 3 3 0 8 3 5
    p = 10
    return
cs4:
    c = 0 [w]
    p = 12
    load c 9 9 9 9 5 0 0 0 3 3 3 3 1
    p = 9
    return
cs5:
    c = 0 [w]
    p = 7
    load c 4 9 9 9 9 6 6 7          ; 1 - C_5
    p = 8
    goto csneg
cs6:
    c = 0 [w]
    p = 6
    load c 4 9 9 9 9 9 7            ; 1 - C_6
    p = 7
    goto csneg
cs7:
    c = 0 [w]
    p = 5
    load c 5                        ; 1 - C_7
    p = 6
; c = 1 - c in digits 12..0; p is kept.
csneg:
    c = 0 - c [w]                   ; 10^14 - c: 9 in digit 13
    c = 0 [s]
    return

.page 7
; a = R = ln 10 - ln M (units at 13). ln x = (e + 1) ln 10 - R.
ln_combine:
    c = m
    s S_T1 = 1
    c = c + 1 [x]
    if c[x] = 0 goto .norm13        ; e = -1: -R
    s S_T1 = 0
    c = 0 [w]
    p = 13
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4 0
    a <-> c [w]
    a = a - c [w]                   ; ln M
    c = m
    if c[x] = 0 goto .norm13        ; e = 0
; |e| ln 10 + or - ln M, in the finest scale that holds it: units at 13 for |e| <= 3, at 12
; for |e| <= 39, else at 11 (the units of |e| at 12 first). 10 ln 10 at one scale has the
; digits of ln 10 at the next; each constant keeps thirteen digits.
    b = a [w]                       ; ln M
    if c[xs] = 0 goto .epos
    s S_T1 = 1
    c = 0 - c [x]
.epos:
    c <-> m                         ; m[1..0] = |e|
    c = 0 [w]
    p = 0
    load c 3
    a = c [x]
    c = m
    if a >= c [x] goto .scale13
    c = 0 [w]
    p = 1
    load c 3 9
    a = c [x]
    c = m
    a = 0 [s]
    if a >= c [x] goto .scale12
    a = 0 [w]                       ; units at 11
    call lnten12
    p = 0
    call madd
    shift right a [w]
    p = 1
    call madd                       ; (c: 10 ln 10 at units 11)
    shift right b [w]
    shift right b [w]
    c = 0 [w]
    c = c + 1 [x]                   ; digit 12 weighs 10
    jnc .sum
.scale12:
    a = 0 [w]
    call lnten12
    p = 0
    call madd
    c = 0 [w]
    p = 13
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4 0 ; 10 ln 10 at units 12
    p = 1
    call madd
    shift right b [w]
    c = 0 [w]                       ; digit 12 weighs 1
    goto .sum
.scale13:
    a = 0 [w]
    c = 0 [w]
    p = 13
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4 0 ; ln 10 at units 13
    p = 0
    call madd
    c = 0 [w]
    c = c - 1 [x]                   ; digit 12 weighs 1/10
.sum:
    if s S_T1 = 1 goto .negative
    a = a + b [w]
    jnc .done
.negative:
    a = a - b [w]
    jnc .done
.norm13:
    c = 0 [w]
    c = c - 1 [x]                   ; digit 12 weighs 1/10
.done:
    call wnorm
    goto ln_done

; A wide number: a = mantissa with up to fourteen digits, c[x] = the exponent that goes
; with a lead in digit 12, S_T1 = sign. wnorm moves the lead to digit 12 (a not 0): a is
; then as pack takes it.
wnorm:
    if a[s] != 0 goto .right
.lead:
    p = 12
    if a[p] != 0 goto .done
    c = c - 1 [x]
    shift left a [w]
    goto .lead
.right:
    c = c + 1 [x]
    shift right a [w]
.done:
    return

; a = a + c times the digit p of m (which is used up); c is kept.
madd:
    c <-> m
    c = c - 1 [p]
    jnc .add
    c <-> m
    return
.add:
    c <-> m
    a = a + c [w]
    jnc madd
    return

; c = ln 10 with the units at 12.
lnten12:
    c = 0 [w]
    p = 12
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4
    return

; a = b times c, the units of c in digit 13: c's digits from the lowest, a moving right a
; digit after each but the last (the digits shifted out are lost: at most fourteen units
; of digit 0).
wmul:
    a = 0 [w]
    p = 0
.digit:
    c = c - 1 [p]
    jnc .add
    if p = 13 goto .done
    shift right a [w]
    p = p + 1
    goto .digit
.add:
    a = a + b [w]
    jnc .digit
.done:
    return

.page 12
; x (in a) within 0.002 of 1: ln(1 + u) = u - u^2 (1/2 - u/3 + u^2/4), u = x - 1 (exact).
ln_series:
    c = 0 [w]
    c = c - 1 [s]
    p = 12
    load c 1
    b <-> c [w]                     ; -1
    call xfadd
; The same of u in c, |u| < 0.002.
ln_series_u:
    if c[m] = 0 goto .zero          ; ln 1 = 0
    c -> ram[R_S3]                  ; u
    a = c [w]
    b = a [w]
    call xfmul
    c -> ram[R_ESAV]                ; t = u^2
    c = ram[R_S3]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 3 3 3 3 3 3 3 3 3
    c = c - 1 [x]
    b <-> c [w]
    call xfmul                      ; u/3
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = 0 [w]
    p = 12
    load c 5
    c = c - 1 [x]
    a = c [w]
    call xfadd                      ; 1/2 - u/3
    c -> stack
    c = ram[R_ESAV]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 2 5
    c = c - 1 [x]
    b <-> c [w]
    call xfmul                      ; t/4
    b <-> c [w]
    stack -> a
    call xfadd                      ; the bracket
    b <-> c [w]
    c = ram[R_ESAV]
    a = c [w]
    call xfmul                      ; d = t (the bracket), above 0
; u - d in the whole word: d is shifted right by the distance of the exponents (3 or more).
    b <-> c [w]
    c = ram[R_S3]
    a = c [w]
    c = b [w]
    c = a - c [x]
    b = 0 [s]
    b = 0 [x]
    goto .distance
.shift:
    shift right b [w]
.distance:
    c = c - 1 [x]
    jnc .shift
    s S_T1 = 0
    if a[s] != 0 goto .negative
    a = 0 [x]
    a = a - b [w]                   ; u > 0: u - d
    jnc .wide
.negative:
    s S_T1 = 1
    a = 0 [s]
    a = 0 [x]
    a = a + b [w]                   ; u < 0: -(|u| + d)
.wide:
    c = ram[R_S3]
    call wnorm
    goto ln_done
.zero:                              ; ln 1 = 0
    b = 0 [w]
    if s S_CONT = 1 goto ln_done.cont
    goto to_unresult

; The wide logarithm in a, c[x], S_T1: LN rounds it, LOG scales it by 1 / ln 10 first, a
; continuation takes it in b.
ln_done:
    if s S_CONT = 0 goto .ln
    b = a [w]
.cont:
    goto cont_go
.ln:
.if !HAS_FIN
    if s S_LOG = 0 goto .pack
    c <-> m
    b = a [w]
    c = 0 [w]
    p = 12
    load c 4 3 4 2 9 4 4 8 1 9 0 3 3 ; 1 / ln 10
    call wmul
    c = m
    call wnorm
.endif
.pack:
    call xpack
    goto to_unresult

.page 8
; ---- e^x ---------------------------------------------------------------------------------
exp1:
    s S_CONT = 0
    c = ram[R_X]
    c -> ram[R_L]
; e to the power of c.
exp_c:
    a = c [w]
    c = 0 [w]
    c -> ram[R_ESAV]
    a <-> c [w]
    a = c [w]
    a = 0 [s]
    a = 0 [x]
    s S_T1 = 0
    if c[s] = 0 goto exp_wide
    s S_T1 = 1
; e to the power of the wide number in a, c[x], S_T1 (a = 0 gives 1), times 10 to the
; power of R_ESAV[x] (0 for e^x).
exp_wide:
; |x| with the units at digit 11.
    if c[xs] != 0 goto .eneg
    if c[x] = 0 goto .right1        ; e = 0
    c = c - 1 [x]
    if c[x] = 0 goto .aligned       ; e = 1
    c = c - 1 [x]
    if c[x] != 0 goto exp_huge      ; e >= 3
    shift left a [w]                ; e = 2
    goto .aligned
.eneg:
    c = c + 1 [x]
    shift right a [w]
    if c[xs] != 0 goto .eneg
.right1:
    shift right a [w]
.aligned:
; k = the number of ln 10 in |x|: tens (10 ln 10 at units 11), then units (ln 10 at units
; 12: the same digits); the counts in m[1..0].
    c = 0 [w]
    c <-> m
    c = 0 [w]
    p = 12
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4
    p = 1
    goto .sub
.count:
    c <-> m
    c = c + 1 [p]
    jnc .counted
    goto exp_huge                   ; k >= 100
.counted:
    c <-> m
.sub:
    a = a - c [w]
    jnc .count
    a = a + c [w]
    shift left a [w]
    if p = 0 goto .reduced
    p = p - 1
    goto .sub
.reduced:                           ; a = |x| - k ln 10, units at 13
    if s S_T1 = 0 goto .kpos
    c = 0 [w]                       ; x < 0: ln 10 - that, k = -(k + 1)
    p = 13
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4 0
    a <-> c [w]
    a = a - c [w]
    c <-> m
    c = c + 1 [x]
    c = 0 - c [x]
    c <-> m
.kpos:
    c = 0 [w]
    c <-> m
    c -> ram[R_S3]                  ; k
    goto exp_split

exp_huge:                           ; |x| >= 230.2585...: overflow, or 0 below
    c = 0 [w]
    if s S_T1 = 1 goto .zero
    p = 2
    load c 1                        ; exponent 100: pack gives 9.999999999E99
    call xpack
.zero:
    goto exp_done

.page 9
exp_split:
    EXPDEC 0
    EXPDEC 1
    EXPDEC 2
    EXPDEC 3
    EXPDEC 4
    EXPDEC 5
    EXPDEC 6
    EXPDEC 7
    goto exp_product

; a = a - q b with q as large as fits, q added to digit p of m; then a times 10.
decq:
    c = m
    goto .sub
.count:
    c = c + 1 [p]
.sub:
    a = a - b [w]
    jnc .count
    a = a + b [w]
    c <-> m
    shift left a [w]
    return

.page 10
; a = the rest r, scaled by 10^8: start from 1 + r.
exp_product:
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    c = 0 [w]
    p = 13
    load c 1
    a = a + c [w]
    EXPMUL 0
    EXPMUL 1
    EXPMUL 2
    EXPMUL 3
    EXPMUL 4
    EXPMUL 5
    EXPMUL 6
    EXPMUL 7
    shift right a [w]               ; lead at 12
    a <-> b [w]
    c = ram[R_ESAV]
    a = c [w]
    c = ram[R_S3]
    c = a + c [x]                   ; exponent k (and n for 10^x)
    a <-> b [w]
    s S_T1 = 0
    call xpack
; c = the result: X for e^x and 10^x, X after the stack drops for y^x.
exp_done:
    if s S_CONT = 1 goto cont_go
    goto to_unresult

.if !HAS_FIN
; ---- 10^x: 10^n e^(f ln 10), x = n + f (n the integer part) ------------------------------
; An integer x gives 10^x exactly; the fraction times ln 10 keeps thirteen digits.
exp10_1:
    s S_CONT = 0
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    s S_T1 = 0
    if c[s] = 0 goto .positive
    s S_T1 = 1
.positive:
    a = 0 [s]
    a = 0 [x]
    b = 0 [w]                       ; n = 0
    if a[m] != 0 goto .nonzero
    c = 0 [w]
    c -> ram[R_ESAV]
    goto exp_wide                   ; 10^0 = 1
.nonzero:
    if c[xs] != 0 goto .scale       ; |x| < 1
    if c[x] = 0 goto .e0
    c = c - 1 [x]
    if c[x] != 0 goto exp_huge      ; |x| >= 100
    rotate left a
.e0:                                ; the integer digits come round into a[1..0]
    rotate left a
    rotate left a
    b = a [x]                       ; n
    a = 0 [x]
    shift right a [w]
    c = 0 [w]
    c = c - 1 [x]                   ; the fraction: digit 12 weighs 1/10
    if a[w] != 0 goto .scale
    c = b [x]                       ; x = n: 1E(n or -n)
    if s S_T1 = 0 goto .exact
    c = 0 - c [x]
.exact:
    p = 12
    load c 1
    goto to_unresult
.scale:
    c <-> m
    c = b [w]
    if s S_T1 = 0 goto .npositive
    c = 0 - c [x]
.npositive:
    c -> ram[R_ESAV]                ; n or -n goes to the exponent at the end
    b = a [w]
    c = 0 [w]
    p = 13
    load c 2 3 0 2 5 8 5 0 9 2 9 9 4 0 ; ln 10
    call wmul
    c = m
    call wnorm
    goto exp_wide
.endif

.page 11
; ---- y^x: e^(x ln y) -----------------------------------------------------------------------
; y < 0 takes an integer x (an odd one gives a negative result); 0^x takes x > 0.
; Short of the mark: ln y carries about 3E-13 of absolute error, and x multiplies it; for y
; just outside the series (|y - 1| from 0.002 to about 0.01) and large |x| the result is off
; by up to five units of its 10th digit (firmware/README.md, Logarithms and powers).
pow1:
    s S_NEGR = 0
    s S_LOG = 0
    c = ram[R_Y]
    if c[m] = 0 goto .yzero
    if c[s] = 0 goto .ypositive
    c = ram[R_X]
    if c[m] = 0 goto .ypositive     ; x = 0
    if c[xs] != 0 goto .bad         ; 0 < |x| < 1
    p = 1
    if c[p] != 0 goto .ypositive    ; |x| >= 1E10: an even integer
    a = c [w]
    a = 0 [s]
    a = 0 [x]
.integer:                           ; e + 1 shifts: the units digit goes to digit 13
    shift left a [w]
    c = c - 1 [x]
    jnc .integer
    if a[m] != 0 goto .bad          ; digits after the point
    b = a [s]
    c = b [s]
.parity:
    c = c - 1 [s]
    jnc .odd
    p = 0                           ; even
    goto .ypositive
.odd:
    c = c - 1 [s]
    jnc .parity
    s S_NEGR = 1
.ypositive:
    c = ram[R_X]
    c -> ram[R_L]
    if c[m] = 0 goto pow_one        ; y^0 = 1
    s S_CONT = 1
    CONTPUSH pow_result             ; after the exponential
    CONTPUSH pow_scale              ; after the logarithm
    c = ram[R_Y]
    c = 0 [s]                       ; |y|
    goto ln_c
.yzero:
    c = ram[R_X]
    if c[m] = 0 goto .bad
    if c[s] != 0 goto .bad
    c -> ram[R_L]
    c = 0 [w]
    goto pow_result
.bad:
    goto err0

; b, c[x], S_T1 = ln |y| (a continuation): times x, then the exponential.
pow_scale:
    if b[w] = 0 goto pow_one        ; 1^x = 1
    c <-> m
    c = 0 [w]
    c -> ram[R_ESAV]
    c = ram[R_L]
    a = c [w]
    a = 0 [s]
    a = 0 [x]
    shift left a [w]
    a <-> c [w]                     ; the mantissa of x, units at 13
    call wmul                       ; ln |y| times it: the lead at 13 or 12
    a <-> b [w]
    c = m
    a = c [w]
    c = ram[R_L]
    c = a + c [x]
    a <-> b [w]
    if c[s] = 0 goto .signed
    if s S_T1 = 1 goto .positive
    s S_T1 = 1
    goto .signed
.positive:
    s S_T1 = 0
.signed:
    call wnorm
    goto exp_wide

pow_one:
    c = 0 [w]
    p = 12
    load c 1
pow_result:
    s S_CONT = 0
    if s S_NEGR = 0 goto .drop
    s S_NEGR = 0
    if c[m] = 0 goto .drop
    c = 0 - c - 1 [s]
.drop:
    goto to_binresult

; The end of a continued logarithm or exponential: on to the offset on the processor stack.
cont_go:
    stack -> a
    jump a
.targets pow_scale, pow_result
.if HAS_FIN
.targets cont_lnx, cont_x
.endif

.if HAS_FIN
; ln(1 + u), u in c (u > -1), a continuation's entry: within 0.002 of 0 the series on u
; itself; otherwise 1 + u exactly as a wide number (u has its last digit at 1E-12 or above
; when |u| >= 0.002; from 1 on the sum keeps thirteen digits).
ln1p_c:
    a = c [w]
    b = a [w]                       ; u
    a = 0 [s]
    a = 0 [x]                       ; |u|, lead at 12
    if c[m] = 0 goto .series
    if c[xs] = 0 goto .big          ; u >= 1
    c = c + 1 [x]
    c = c + 1 [x]
    if c[xs] = 0 goto .near         ; e = -1, -2
    c = c + 1 [x]
    if c[xs] != 0 goto .series      ; e <= -4
    c = 0 [w]                       ; e = -3: from 0.002 on
    p = 12
    load c 2
    if a >= c [m] goto .near
.series:
    c = b [w]
    goto ln_series_u
.near:                              ; |u| shifted right -e digits, then 1 + u or 1 - |u|
    c = b [w]
.sh:
    shift right a [w]
    c = c + 1 [x]
    if c[x] != 0 goto .sh
    c = 0 [w]
    p = 12
    load c 1
    if b[s] = 0 goto .sum
    a <-> c [w]
    a = a - c [w]
    c = 0 [w]
    goto .norm
.big:                               ; the 1 at digit 12 - e of u's mantissa
    c <-> m
    c = m                           ; m = u
    b = a [w]
    a = c [x]
    c = 0 [w]
    p = 12
    load c 1
    goto .count
.right:
    shift right c [w]
.count:
    a = a - 1 [x]
    jnc .right
    a <-> b [w]
    a = a + c [w]
    c = m                           ; c[x] = e
    goto .norm
.sum:
    a = a + c [w]
.norm:
    call wnorm
    goto ln_m

; Continuations that end the key with the result in X (LAST X as the caller left it):
; cont_lnx rounds a logarithm, cont_x takes the exponential as it is.
cont_lnx:
    a <-> b [w]
    if a[w] != 0 goto .pack
    c = 0 [w]                       ; ln 1 = 0
    goto cont_x
.pack:
    call xpack
cont_x:
    s S_CONT = 0
    goto to_unresult
.endif
.bank 0

; The keys, in bank 0: digit entry ends there, then a bank toggle.
.page PG_FUNC
f_ln:
    display off
    TERMX
    TOBANK1 ln_go, ln1
f_exp:
    display off
    TERMX
    TOBANK1 exp_go, exp1
.page PG_SCI
.if !HAS_FIN
f_log:
    display off
    TERMX
    TOBANK1 log_go, log1
f_exp10:
    display off
    TERMX
    TOBANK1 exp10_go, exp10_1
.endif
f_pow:
    display off
    TERMX
    TOBANK1 pow_go, pow1
