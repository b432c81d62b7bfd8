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

; The way in: a stub in bank 0, an entry of the selector table in bank 1.
.org (PG_STOA << 8) + 0x49
    B1KEY f_atan, sel.atan

.bank 1
.org SEL_CONV + 2
sel.atan: goto atan1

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
    goto atan_t
.zero:
    goto to_unresult

.page 9
; t = a (lead at 12) times 10^c[x], 0 < t <= 1: the vector (1, t 10^s).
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
    c = 0 [w]
    p = 13
    load c 1
    c -> ram[R_X]                   ; x = 1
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
; phi = a (lead at 12) times 10^c[x]: pi/2 less it for |x| > 1.
atan_phi:
    if s S_AK1 = 1 goto .complement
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
    a = c [w]
    a = a - b [w]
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
