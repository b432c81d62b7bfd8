; SIN, COS and TAN: the parts of the rotation kernel placed after the power-on code and
; the bank toggles of bank 0 (trig.asm has the description).

.if !HAS_FIN
.bank 1
.page 11
rot_step:
    c <-> m
    c = ram[R_S3]
    a = c [w]
    c = ram[R_ESAV]
    call shrx
    c = ram[R_ESAV]
    call shrm2
    b = a [w]                       ; y 10^-j (scaled by 10^s)
    c = ram[R_X]
    a = c [w]
    c = ram[R_ESAV]
    call shrx                       ; x 10^-j (scaled by 10^s)
    c = ram[R_S3]
    c = a + c [w]
    c -> ram[R_S3]
    c = ram[R_X]
    a = c [w]
    a = a - b [w]
    a <-> c [w]
    c -> ram[R_X]
    goto rot_level

.page 4
; x, y (scaled by 10^s) turned by h: P, U, V and the quotient of the function left.
rot_done:
    c = ram[R_ESAV]
    shift right c [w]
    shift right c [w]
    shift right c [w]
    c <-> m                         ; m[x] = s
    c = ram[R_S3]
    a = c [w]
    b = a [w]
    shift right b [w]               ; (wmul: b below 1)
    call wmul
    shift left a [w]
    c = ram[R_ESAV]
    call shrm2
    a <-> c [w]
    c -> ram[R_ESAV]                ; y^2
    c = ram[R_X]
    a = c [w]
    b = a [w]
    call wmul                       ; x^2
    c = ram[R_ESAV]
    b <-> c [w]
    if s S_TTAN = 1 goto .ratio
    a = a + b [w]
    a <-> c [w]
    c -> ram[R_ESAV]                ; P
    if s S_TCOS = 0 goto .sin
    a = c [w]
    a = a - b [w]
    a = a - b [w]                   ; V
    c = ram[R_ESAV]
    b <-> c [w]
    c = ram[R_D4]                   ; exponent 0
    goto trig_div
.sin:
    call trig_u
    c = ram[R_ESAV]
    b <-> c [w]
    c = m
    goto trig_div
.ratio:
    a = a - b [w]
    a <-> c [w]
    c -> ram[R_ESAV]                ; V
    call trig_u
    if s S_TCOS = 1 goto .cot
    c = ram[R_ESAV]
    b <-> c [w]
    c = m
    goto trig_div
.cot:
    b = a [w]
    c = m
    c = 0 - c [x]
    c <-> m
    c = ram[R_ESAV]
    a = c [w]
    c <-> m
    goto trig_div

.page 4
; a = U = 2 x y (scaled by 10^s).
trig_u:
    c = ram[R_X]
    a = c [w]
    b = a [w]                       ; x (at most 1: wmul keeps it in the word)
    c = ram[R_S3]
    call wmul
    a <-> c [w]
    c = c + c [w]
    a <-> c [w]
    return

.bank 0

.bank 1
.org 0xED8                           ; page 14, after the selector table
; a, c[x] = the angle in degrees (or grads below 1, times 0.9 first): times pi/180.
trig_radians:
    if s S_TGRD = 0 goto .degrees
    b = a [w]
    shift left a [w]
    a = a - b [w]
    c = c - 1 [x]
    call wnorm
.degrees:
    c <-> m
    b = a [w]
    c = 0 [w]
    p = 13
    load c 1 7 4 5 3 2 9 2 5 1 9 9 4 3 ; pi/180 times 100
    call wmul
    c = m
    c = c - 1 [x]
    c = c - 1 [x]
    call wnorm
    goto trig_kernel
.bank 0
.endif
