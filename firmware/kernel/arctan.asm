; TAN⁻¹ (bank 1, scientific models): the angle of a vector by turning it back level by
; level.
;
; t = |x| (or 1 / |x|, unrounded, for |x| > 1: then the result is pi/2 less), 0 < t <= 1,
; and phi = atan t, the angle of the vector (1, t). y is kept scaled by 10^s (s = the
; leading zero digits of t) as in the rotation of SIN and COS; at level j = s..6 the vector
; is turned by -atan(10^-j) while y stays >= 0 (x' = x + y 10^-j, y' = y - x 10^-j), q_j
; times in m[6 - j] (q_j <= 9: what is left of the angle is below atan(10^(1-j)), less
; than 10 atan(10^-j)). The rest y / x is below 1E-6 and its own arc tangent to 3E-19.
; phi 10^s = sum q_j C_j 10^(s-j) + y / x, summed from j = 6 down to s (C_j = 10^j
; atan(10^-j), thirteen digits, atc). t below 1E-7 is its own arc tangent (t^3/3 is below
; 3.4E-15 of it). DEG and GRD take q = phi / (pi/4): 45 q degrees, 50 q grads. Within one
; unit of the 10th digit (worst 0.56 over the sweep of firmware/README.md, Trigonometry).
;
; Entered by jump from bank 0 through bank1key (sel.atan). Registers a, b, c, m; RAM X (the
; vector's x, once LAST X holds the argument), R_S3 (its y), R_ESAV (the level j - s in
; digits 2..0, s in 5..3). Leaves through trig_result (xpack, to_unresult).

.if !HAS_FIN
.equ S_AK1 = S_TCOS             ; the result is pi/2 less the angle
.equ S_ASUP = S_TTAN            ; and then pi/2 more; before that, COS⁻¹ rather than SIN⁻¹

; The way in: a stub in bank 0, an entry of the selector table in bank 1.
.org (PG_STOA << 8) + 0x49
    B1KEY f_atan, sel.atan

.bank 1
.org SEL_CONV + 2
sel.atan: goto atan1
sel.asc: goto asc_go
.bank 0

; The HP-33's program memory holds the bank-0 gaps that SIN⁻¹'s vector takes on the other
; scientific models: its SIN⁻¹ waits for room.
.if !HAS_PRGMSWITCH
; ---- SIN⁻¹: the vector in bank 0, then the angle in bank 1 ----------------------------
; w = sqrt(1 - x^2): below 1/sqrt 2 from x^2 (unrounded) in the whole word, from there on
; as d + d |x| with d = 1 - |x| (exact), d |x| unrounded; the root of w^2 cut to ten digits,
; then one Newton step on all thirteen (asc_root): near |x| = 1 the angle of COS⁻¹ is w
; itself, and a root of ten digits of w^2 would cost it up to 1.8 units of its 10th digit.
; The vector is (w, |x|) below 1/sqrt 2, else (|x|, w) with pi/2 less; the sign of x is the
; result's. COS⁻¹ (f_acos) takes pi/2 less where SIN⁻¹ does not, and pi/2 more for x < 0.
.org 0xFD5
f_asin:
    display off
    TERMX
    s S_ASUP = 0
    goto asc
asc:
    s S_AK1 = 0
    s S_NEGR = 0
    c = ram[R_X]
    a = c [w]
    a = 0 [s]                       ; |x|
    if c[m] = 0 goto .inside
    if c[xs] != 0 goto .inside      ; |x| < 1
    if c[x] != 0 goto .bad
    c = 0 [w]
    p = 12
    load c 1
    a = a - c [w]
    if a[w] != 0 goto .bad          ; above 1
    c = ram[R_X]
    c -> ram[R_L]
    goto asc_one
.bad:
    goto err0
.inside:
    goto asc_in

.org 0xFF5
f_acos:
    display off
    TERMX
    s S_ASUP = 1
    goto asc

.org 0x664
asc_in:
    c -> ram[R_L]
    if c[m] != 0 goto asc_w
    if s S_ASUP = 1 goto asc_w
    goto unresult                   ; SIN⁻¹ 0 = 0

.org 0xED0
; |x| = 1: w = 0, the angle 0 of pi/2 less (pi for COS⁻¹ -1); COS⁻¹ 1 = 0.
asc_one:
    s S_AK1 = 1
    if s S_ASUP = 0 goto .zero
    if c[s] != 0 goto .zero
    c = 0 [w]
    goto unresult
.zero:
    c = 0 [w]
    c -> ram[R_S3]
; The flags from S_ASUP (COS⁻¹), S_AK1 (|x| from 1/sqrt 2 on) and the sign of x; then bank 1.
asc_flags:
    c = ram[R_L]
    if s S_ASUP = 1 goto .acos
    if c[s] = 0 goto .go
    s S_NEGR = 1
    goto .go
.acos:
    s S_ASUP = 0
    if c[s] = 0 goto .positive
    s S_ASUP = 1                    ; pi/2 more; S_AK1 as it is
    goto .go
.positive:
    if s S_AK1 = 1 goto .clear
    s S_AK1 = 1
    goto .go
.clear:
    s S_AK1 = 0
.go:
    p = 2
    load c ((sel.asc >> 4) & 15) (sel.asc & 15)
    goto bank1key

.org 0x6E3
; 0 <= |x| < 1 in X and LAST X.
asc_w:
    c = ram[R_X]
    a = c [w]
    a = 0 [s]
    c = 0 [w]
    p = 12
    load c 7 0 7 1 0 6 7 8 1 2
    c = c - 1 [x]                   ; 1/sqrt 2 (no ten digits equal it)
    if a >= c [x] goto .e1          ; (a's exponent is -1 or below)
    goto asc_small
.e1:
    if a >= c [m] goto .big
    goto asc_small
.big:
    goto asc_big

.org 0x444
; |x| below 1/sqrt 2: w^2 = 1 - x^2 (x^2 unrounded).
asc_small:
    c = ram[R_X]
    if c[m] != 0 goto .square
    a = 0 [w]                       ; x = 0: w = 1
    p = 12
    load c 1
    a = c [w]
    c = 0 [w]
    goto asc_vector
.square:
    c = 0 [s]
    a = c [w]
    b = a [w]
    s S_RAW = 1
    call fmul
    s S_RAW = 0
    c = 0 - c [x]                   ; -e: x^2 to the units at 12
.shift:
    shift right a [w]
    c = c - 1 [x]
    if c[x] != 0 goto .shift
    b = a [w]
    goto asc_less

.org 0x674
asc_less:
    c = 0 [w]
    p = 12
    load c 1
    a = c [w]
    a = a - b [w]                   ; 1 - x^2, from 0.5 to 1
    c = 0 [w]
    p = 12
    if a[p] != 0 goto asc_root      ; x^2 below the last digit
    shift left a [w]
    c = c - 1 [x]
    goto asc_root

.org 0x5C2
; w^2 = W in a (lead at 12, thirteen digits), c[x]: w0 = the root of W cut to ten digits,
; itself cut to ten digits (never above sqrt W, at most 7E-9 of it below), then one Newton
; step on all thirteen digits, w = w0 + r / (2 w0) with r = W - w0^2 >= 0 (w0^2 unrounded):
; w is then within 3E-12 of sqrt W. Keeps W in R_S3 (its exponent in R_ESAV), w0 in X.
asc_root:
    a <-> c [w]
    c -> ram[R_S3]
    a <-> c [w]
    c -> ram[R_ESAV]
    a = c [x]                       ; W cut to ten digits
    s S_RAW = 1
    call fsqrt
    a = c [x]                       ; w0
    a <-> c [w]
    c -> ram[R_X]
    goto asc_sq

.org 0x764
asc_sq:
    a = c [w]
    b = a [w]
    call fmul                       ; w0^2, no more than W
    b = a [w]
    a = c [w]
    c = ram[R_ESAV]
    a = a - c [x]
    if a[x] != 0 goto asc_resr      ; w0^2 a decade below W
    goto asc_res

.org 0x6C2
asc_resr:
    shift right b [w]
asc_res:
    c = ram[R_S3]
    a = c [w]
    a = a - b [w]                   ; r, in the units of W
    if a[w] != 0 goto asc_rnorm
    c = ram[R_X]                    ; r = 0: w0 is the root
    a = c [w]
    a = 0 [x]
    goto asc_wdone

.org 0x774
asc_rnorm:
    c = ram[R_ESAV]
    p = 12
    goto .lead
.left:
    shift left a [w]
    c = c - 1 [x]
.lead:
    if a[p] != 0 goto asc_rdiv
    goto .left

.org 0x681
asc_rdiv:
    a = c [x]                       ; r, packed
    c = ram[R_X]
    b <-> c [w]
    call fdiv                       ; r / w0, unrounded
    b = a [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]
    shift right a [w]               ; r / (2 w0), its lead at 12
    goto asc_corr

.org 0x483
; The correction (lead at 12, c[x] its exponent) moved to the units of w0, then added.
asc_corr:
    b = a [w]
    c <-> m
    c = ram[R_X]
    a = c [w]
    c = m
    c = a - c [x]                   ; the digits between w0 and the correction
    a <-> b [w]
.shift:
    shift right a [w]
    c = c - 1 [x]
    if c[x] != 0 goto .shift
    goto asc_add

.org 0x7F2
asc_add:
    b = 0 [x]
    a = a + b [w]
; w in a (lead at 12); its exponent is w0's.
asc_wdone:
    c = ram[R_X]
    s S_RAW = 0
    goto asc_vector

.org 0x744
; |x| from 1/sqrt 2 on: w^2 = d + d |x|, d = 1 - |x|.
asc_big:
    s S_AK1 = 1
    c = ram[R_X]
    c = 0 [s]
    c = 0 - c - 1 [s]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 1
    b <-> c [w]
    call fadd                       ; d, exact
    c -> ram[R_S3]
    a = c [w]
    c = ram[R_X]
    c = 0 [s]
    b <-> c [w]
    s S_RAW = 1
    call fmul                       ; d |x|
    s S_RAW = 0
    goto asc_sum

.org 0xCEB
asc_sum:
    c <-> m
    b = a [w]
    c = ram[R_S3]
    a = c [w]
    c = m
    a = a - c [x]                   ; 0 or 1 digit below d
    if a[x] != 0 goto .shift
    goto .add
.shift:
    shift right b [w]
.add:
    c = ram[R_S3]
    a = c [w]
    a = 0 [s]
    a = 0 [x]
    a = a + b [w]
    goto asc_norm

.org 0xDEB
asc_norm:
    c = ram[R_S3]
    if a[s] != 0 goto .right
    goto asc_root
.right:
    shift right a [w]
    c = c + 1 [x]
    goto asc_root

.org 0x7C4
; w = a (lead at 12), c[x]: the vector's x (units at 13) into X, its y into R_S3, R_ESAV.
asc_vector:
    if s S_AK1 = 1 goto .big
    if c[x] != 0 goto .x            ; w = 1 (x = 0): units at 13
    shift left a [w]
.x:
    a <-> c [w]
    c -> ram[R_X]
    goto asc_ysmall
.big:
    goto asc_ybig

.org 0x580
; y = |x| below 1/sqrt 2.
asc_ysmall:
    c = ram[R_L]
    c -> ram[R_ESAV]
    a = c [w]
    a = 0 [s]
    a = 0 [x]
    a <-> c [w]
    c -> ram[R_S3]
    goto asc_flags

.org 0x64E
; y = w, x = |x| (exponent -1: the units at 13 as it is) from 1/sqrt 2 on.
asc_ybig:
    c -> ram[R_ESAV]
    a <-> c [w]
    c -> ram[R_S3]
    c = ram[R_L]
    a = c [w]
    a = 0 [s]
    a = 0 [x]
    a <-> c [w]
    c -> ram[R_X]
    goto asc_flags

.endif

.bank 1
.page 10
atan1:
    s S_AK1 = 0
    s S_NEGR = 0
    c = ram[R_X]
    c -> ram[R_L]
    if c[m] = 0 goto .zero          ; atan 0 = 0
    if c[s] = 0 goto .positive
    s S_NEGR = 1
    c = 0 [s]
.positive:
    a = c [w]
    a = 0 [x]                       ; |x|, lead at 12
    if c[xs] != 0 goto .t           ; |x| < 1
    s S_AK1 = 1                     ; 1 / |x|, unrounded
    b <-> c [w]
    c = 0 [w]
    p = 12
    load c 1
    a = c [w]
    s S_RAW = 1
    call xfdiv
    s S_RAW = 0
.t:
    c <-> m
    c = 0 [w]
    p = 13
    load c 1
    c -> ram[R_X]                   ; the vector's x: 1
    c = m
    goto atan_t
.zero:
    goto to_unresult

; SIN⁻¹ and COS⁻¹ from bank 0 (asc): X = the vector's x, R_S3 = the digits of its y (0: the
; angle is 0), R_ESAV[x] = y's exponent.
asc_go:
    c = ram[R_S3]
    a = c [w]
    if a[w] != 0 goto .y
    goto atan_phi
.y:
    c = ram[R_ESAV]
    goto atan_t

.page 9
; t = a (lead at 12) times 10^c[x], 0 < t <= 1 (or y of the vector (X, y), y <= X, X from
; 0.7 to 1): the vector (X, t 10^s).
atan_t:
    if c[x] != 0 goto .below1
    shift left a [w]                ; t = 1: the units at 13, s = 0
    c = 0 [w]
    goto .ready
.below1:
    c = 0 - c - 1 [x]               ; s = -1 - e
    c = 0 [ms]
    b = a [w]
    a = c [w]
    c = 0 [w]
    p = 0
    load c 7
    if a >= c [x] goto .tiny
    a <-> c [w]                     ; c[x] = s
    a <-> b [w]                     ; a = t 10^s, the units at 13
.ready:
    a <-> c [w]
    c -> ram[R_S3]                  ; y
    shift left a [w]
    shift left a [w]
    shift left a [w]
    a <-> c [w]
    c -> ram[R_ESAV]                ; s in 5..3, the level j - s = 0
    c = 0 [w]
    c <-> m                         ; the counts, 0
    c = ram[R_ESAV]
    p = 6
    goto .count
.down:
    p = p - 1                       ; p = 6 - j
.count:
    c = c - 1 [m]
    jnc .down
    goto vec_try
.tiny:                              ; a[x] = s, b = t: atan t = t
    a <-> c [w]
    c = 0 - c - 1 [x]
    a <-> b [w]
    goto atan_phi

.page 5
; One turn back at level j (p = 6 - j), while y stays >= 0.
vec_try:
    c = ram[R_X]
    a = c [w]
    c = ram[R_ESAV]
    call shrx                       ; x 10^-j (scaled by 10^s)
    b = a [w]
    c = ram[R_S3]
    a = c [w]
    a = a - b [w]
    jnc .turn
    if p = 0 goto .done
    p = p - 1
    c = ram[R_ESAV]
    c = c + 1 [x]
    c -> ram[R_ESAV]
    goto vec_try
.done:
    goto vec_done
.turn:
    a <-> c [w]
    c -> ram[R_S3]                  ; y - x 10^-j
    c = ram[R_ESAV]
    call shrx
    c = ram[R_ESAV]
    call shrm2                      ; y 10^-j
    b = a [w]
    c = ram[R_X]
    a = c [w]
    a = a + b [w]
    a <-> c [w]
    c -> ram[R_X]                   ; x + y 10^-j
    c <-> m
    c = c + 1 [p]
    c <-> m
    goto vec_try

.page 7
; The rest y / x (scaled by 10^(6 - s) more, units at 13), then the sum from j = 6 down.
vec_done:
    c = ram[R_S3]
    a = c [w]
    c = ram[R_ESAV]                 ; c[x] = 6 - s
    goto .count
.left:
    shift left a [w]
.count:
    c = c - 1 [x]
    jnc .left
    a <-> b [w]
    c = ram[R_X]
    a = c [w]
    shift right a [w]
    a <-> b [w]                     ; over x / 10: the quotient has the units at 13
    call wdiv
    p = 0
    goto atan_h

.page 9
atan_h:
    call atc                        ; b = C_j
    b <-> c [w]
    c = m
    goto .r
.add:
    a = a + b [w]
.r:
    c = c - 1 [p]
    jnc .add
    c = ram[R_ESAV]
    c = c - 1 [x]
    jnc .next
    goto atan_sum
.next:
    c -> ram[R_ESAV]
    shift right a [w]
    p = p + 1
    goto atan_h

; a = phi 10^s (units at 13).
atan_sum:
    c = ram[R_ESAV]
    shift right c [w]
    shift right c [w]
    shift right c [w]
    c = 0 - c - 1 [x]               ; digit 12 weighs 10^(-1 - s)
    call wnorm
    goto atan_phi

.org 0xBC1                           ; page 11, before the twin words of farret
; phi = a (lead at 12) times 10^c[x]: pi/2 less it (S_AK1), then pi/2 more (S_ASUP).
atan_phi:
    if s S_AK1 = 1 goto .complement
    if s S_ASUP = 1 goto .complement
    goto atan_mode
.complement:
    if a[w] != 0 goto .shift
    goto .aligned
.shift:
    c = 0 - c - 1 [x]
    call shrx                       ; the units at 13
.aligned:
    b = a [w]
    call pi4hi
    c = c + c [w]                   ; pi/2 (1E-13 short)
    if s S_AK1 = 0 goto .more
    a = c [w]
    a = a - b [w]
.more:
    if s S_ASUP = 0 goto .fixed
    a = a + c [w]
.fixed:
    c = 0 [w]
    c = c - 1 [x]                   ; digit 12 weighs 1/10
    call wnorm
    goto atan_mode

.page 6
; The radians in a, c[x] in the angle mode: the result (S_NEGR its sign). q = phi / (pi/4)
; gives the grads as 50 q and the degrees as 45 q.
atan_mode:                          ; (a is not 0: x is not)
    c <-> m
    s S_TGRD = 0
    c = ram[R_MODE]
    p = 4
    if c[p] = 0 goto .deg
    c = c - 1 [p]
    if c[p] = 0 goto .rad
    s S_TGRD = 1
.deg:
    call pi4hi
    b <-> c [w]
    call wdiv                       ; q; c = m
    c = c + 1 [x]                   ; (pi/4 is 7.85... times 1/10)
    c = c + 1 [x]
    b = a [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]
    a = a + b [w]                   ; 5 q, times 10: grads
    if s S_TGRD = 1 goto .norm
    b = a [w]
    shift right b [w]
    a = a - b [w]                   ; 4.5 q, times 10: degrees
.norm:
    call wnorm
    goto trig_result
.rad:
    c = m
    goto trig_result
.bank 0
.endif
