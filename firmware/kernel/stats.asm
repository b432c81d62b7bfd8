; Statistics: Σ+ and Σ−, the mean, the standard deviations, the linear regression with its
; estimates and the correlation coefficient, and the HP-38's weighted mean.
;
; The sums live in six registers from STAT_FIRST on (the model's top file): n, Σx, Σx²,
; Σy, Σy², Σxy. The key routines run in bank 1 and reach the arithmetic through the far
; calls (farcall.asm), so they call nothing but the far-call stubs; longer
; computations are blocks entered by jump that go on through a jump table:
;   - Σ+ and Σ− add one term to one register in sigma_add, which counts the register on
;     (R_ESAV) and jumps on by its address to the step that forms the next term;
;   - s, L.R., ŷ, x̂ and r first form the three moments of the sums in moments,
;       Sxx = n Σx² − (Σx)²,  Syy = n Σy² − (Σy)²,  Sxy = n Σxy − Σx Σy
;     (Sxx in R_S3, Sxy in R_ESAV, Syy in the processor's stack register y; each only
;     where the function needs it), then go on by the function number in f (ST_S ...
;     ST_XHAT); R_L holds n (n − 1) for s until the end.
; The results follow the formulas with each operation rounded (no guard digits kept
; between them): sx = √(Sxx / (n (n − 1))), slope = Sxy / Sxx, intercept =
; (Σy − slope Σx) / n, r = Sxy / √(Sxx Syy). A moment that comes out below zero by
; rounding gives s = 0.
;
; Errors (Error 2): n = 0 for x̄, n (n − 1) = 0 for s, Sxx = 0 for L.R., ŷ and x̂, a slope 0
; for x̂, Sxx Syy = 0 for r, Σy = 0 for x̄w.
;
; Results: x̄, s and L.R. give two (x̄ or sx or the intercept in X, ȳ or sy or the slope in
; Y) entered as two numbers, so that with stack lift enabled X and Y move up to Z and T;
; r and x̄w give one that lifts the stack; ŷ and x̂ replace X (on the HP-38 the paired r goes
; to Y, Y and Z move up). Every one sets LAST X; Σ+ and Σ− leave n in X with stack lift
; disabled.

; Bit 0 is scratch of the bank-1 keys (S_LOG while LOG runs): statistics, conversions, Δ%.
.equ S_KEY0 = 0

.if STAT_END > STAT_FIRST

.equ S_SIGMA = S_KEY0          ; Σ−: the terms are subtracted; ŷ and x̂: r goes with them
.equ STAT_PAIRED = HAS_FIN && HAS_G     ; the HP-38: ŷ,r and x̂,r
; Function numbers in f.
.equ ST_S = 0                    ; s and r need Syy, the others only with the HP-38's r
.equ ST_R = 1
.equ ST_LR = 2
.equ ST_YHAT = 3
.equ ST_XHAT = 4

; Ways into bank 1: a stub in bank 0 per key (page 5) and an entry of the selector table
; in bank 1 (bank1key, defs.asm).
.org (PG_RCL << 8) + 0x44
    B1KEY st_splus, sel.splus
    B1KEY st_sminus, sel.sminus
    B1KEY st_mean, sel.mean
    B1KEY st_sdev, sel.sdev
    B1KEY st_lr, sel.lr
.org (PG_RCL << 8) + 0x74
    B1KEY st_yhat, sel.yhat
    B1KEY st_xhat, sel.xhat
    B1KEY st_r, sel.r
.if STAT_PAIRED
    B1KEY st_xw, sel.xw
.endif

.bank 1
.org SEL_STATS
sel.splus: goto sigma_plus
sel.sminus: goto sigma_minus
sel.mean: goto stat_mean
sel.sdev: goto stat_sdev
sel.lr: goto stat_lr
sel.yhat: goto stat_yhat
sel.xhat: goto stat_xhat
sel.r: goto stat_r
.if STAT_PAIRED
sel.xw: goto stat_xw
.endif
.bank 0

; a = statistics register k (0..5); the kernel block is current afterwards. Calls the
; leaf of its page (stat_rd15, stat_rd13, stat_rd14), one return-stack level.
.macro SRD k, leaf
    p = 1
    load c ((STAT_FIRST + (\k)) >> 4) ((STAT_FIRST + (\k)) & 15)
    call \leaf
.endm
; The leaf: c[1..0] = the address.
.macro SRDLEAF name
\name:
    ramaddr = c
    ram -> c
    a = c [w]
    c = n
    ramaddr = c
    return
.endm

; f = v.
.macro SETF v
    p = 0
    load c \v
    a = c [w]
    a0 <-> f
.endm

; Jump by f through the table at offset 16 t of this page.
.macro FJUMP t
    a = 0 [w]
    a0 = f
    shift left a [x]
.if (\t) > 0
    a = a + 1 [xs]
.endif
    jump a
.endm

; ---- Σ+ and Σ− (bank 1, page 13) --------------------------------------------------------
.bank 1
; sigma_add jumps on by the address of the next register: one landing word per register.
.org 0xD00 + STAT_FIRST + 1
sigma_step1: goto sigma_x
sigma_step2: goto sigma_x2
sigma_step3: goto sigma_y
sigma_step4: goto sigma_y2
sigma_step5: goto sigma_xy
sigma_step6: goto sigma_end

.org 0xD20
    SRDLEAF stat_rd13
sigma_plus:
    s S_SIGMA = 0
    goto sigma
sigma_minus:
    s S_SIGMA = 1
sigma:
    c = ram[R_X]
    c -> ram[R_L]
    c = 0 [w]
    p = 1
    load c (STAT_FIRST >> 4) (STAT_FIRST & 15)
    c -> ram[R_ESAV]
    c = 0 [w]
    p = 12
    load c 1
    b <-> c [w]                     ; n: 1
; Adds b (Σ−: subtracts) to the register at R_ESAV, then jumps on by the next address.
sigma_add:
    if s S_SIGMA = 0 goto .add
    b <-> c [w]
    c = 0 - c - 1 [s]
    b <-> c [w]
.add:
    c = ram[R_ESAV]
    ramaddr = c
    ram -> c
    a = c [w]
    c = n
    ramaddr = c
    call xfadd
    a = c [w]
    c = ram[R_ESAV]
    ramaddr = c
    a <-> c [w]
    c -> ram
    c = n
    ramaddr = c
    c = ram[R_ESAV]
    binary
    c = c + 1 [x]
    decimal
    c -> ram[R_ESAV]
    a = c [w]
    shift left a [x]                ; a[2..1] = the address
    jump a
.targets sigma_step1, sigma_step2, sigma_step3, sigma_step4, sigma_step5, sigma_step6
sigma_x:
    c = ram[R_X]
    b <-> c [w]
    goto sigma_add
sigma_x2:
    c = ram[R_X]
    a = c [w]
    b = a [w]
    goto sigma_product
sigma_y:
    c = ram[R_Y]
    b <-> c [w]
    goto sigma_add
sigma_y2:
    c = ram[R_Y]
    a = c [w]
    b = a [w]
    goto sigma_product
sigma_xy:
    c = ram[R_Y]
    a = c [w]
    c = ram[R_X]
    b <-> c [w]
sigma_product:
    call xfmul
    b <-> c [w]
    goto sigma_add
sigma_end:
    SRD 0, stat_rd13
    a <-> c [w]
    c -> ram[R_X]
    s S_LIFT = 0
    goto to_fin_x
; ---- Results onto the stack (bank 1, page 13) ------------------------------------------
; Two results: m into X, R_S3 into Y, entered as two numbers.
stat_two:
    c = ram[R_X]
    c -> ram[R_L]
    if s S_LIFT = 0 goto .nolift
    LIFT
.nolift:
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_S3]
    c -> ram[R_Y]
stat_x:                             ; m into X
    c = m
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x
; One result in c that lifts the stack.
stat_push:
    c <-> m
    c = ram[R_X]
    c -> ram[R_L]
    if s S_LIFT = 0 goto stat_x
    LIFT
    goto stat_x
; One result in c in place of X (HP-38: with r from R_L into Y).
stat_one:
    c <-> m
.if STAT_PAIRED
    if s S_SIGMA = 0 goto .alone
    c = ram[R_L]
    c -> ram[R_S3]
    s S_LIFT = 0
    goto stat_two
.alone:
.endif
    c = ram[R_X]
    c -> ram[R_L]
    goto stat_x

; ---- x̄ and x̄w -------------------------------------------------------------------------
stat_mean:
    SRD 0, stat_rd13
    if a[m] != 0 goto .some
    goto err2
.some:
    b = a [w]
    SRD 3, stat_rd13
    call xfdiv
    c -> ram[R_S3]                  ; ȳ
    SRD 0, stat_rd13
    b = a [w]
    SRD 1, stat_rd13
    call xfdiv
    c <-> m                         ; x̄
    goto stat_two
.if STAT_PAIRED
; x̄w = Σxy / Σy.
stat_xw:
    SRD 3, stat_rd13
    if a[m] != 0 goto .some
    goto err2
.some:
    b = a [w]
    SRD 5, stat_rd13
    call xfdiv
    goto stat_push
.endif

; One moment: n w − u v for the registers u, v, w (the kernel block stays current).
.macro MOMENT u, v, w
    SRD \v, stat_rd14
    b = a [w]
    SRD \u, stat_rd14
    call xfmul
    c -> stack                      ; u v
    SRD 0, stat_rd14
    b = a [w]
    SRD \w, stat_rd14
    call xfmul
    b <-> c [w]
    stack -> a
    a <-> b [w]
    b <-> c [w]
    c = 0 - c - 1 [s]
    b <-> c [w]
    call xfadd
.endm

; ---- s, L.R., ŷ, x̂, r: the moments first (bank 1, page 14) -----------------------------
.org 0xE08
    SRDLEAF stat_rd14
moments:
    MOMENT 1, 1, 2
    c -> ram[R_S3]                  ; Sxx
    a = 0 [w]
    a0 = f
    if a[w] != 0 goto .sxy
    goto .syy                       ; s needs no Sxy
.sxy:
    MOMENT 1, 3, 5
    c -> ram[R_ESAV]                ; Sxy
    if s S_SIGMA = 1 goto .syy      ; an estimate with r
    a = 0 [w]
    a0 = f
    a = a - 1 [x]
    a = a - 1 [x]
    jnc .go                         ; L.R., ŷ, x̂ need no Syy
.syy:
    MOMENT 3, 3, 4
    c -> stack                      ; Syy
.go:
    FJUMP 0
.targets 0xE00 + ST_S, 0xE00 + ST_LR, 0xE00 + ST_YHAT, 0xE00 + ST_XHAT, 0xE00 + ST_R

; s: sx into X, sy into Y.
sdev_end:
    stack -> a                      ; Syy
    c = ram[R_L]
    b <-> c [w]
    call xfdiv
    if c[s] = 0 goto .y
    c = 0 [w]
.y:
    a = c [w]
    call xfsqrt
    c -> stack                      ; sy
    c = ram[R_S3]
    a = c [w]
    c = ram[R_L]
    b <-> c [w]
    call xfdiv
    if c[s] = 0 goto .x
    c = 0 [w]
.x:
    a = c [w]
    call xfsqrt
    c <-> m                         ; sx
    stack -> a
    a <-> c [w]
    c -> ram[R_S3]
    goto stat_two

; r = Sxy / √(Sxx Syy); with ŷ or x̂ on the HP-38 it waits in R_L.
lr_or_r:
    if s S_SIGMA = 0 goto lr
corr:
    c = y                           ; Syy
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call xfmul
    if c[m] = 0 goto .none
    if c[s] = 0 goto .some
.none:
    goto err2
.some:
    a = c [w]
    call xfsqrt
    b <-> c [w]
    c = ram[R_ESAV]
    a = c [w]
    call xfdiv
    if s S_SIGMA = 1 goto .keep
    goto stat_push
.keep:
    c -> ram[R_L]
    goto lr

; The ways on from moments (by f) and from lr (by f, at 16 + f).
.org 0xE00 + ST_S
    goto sdev_end
.org 0xE00 + ST_LR
    goto lr_or_r
.org 0xE00 + ST_YHAT
    goto lr_or_r
.org 0xE00 + ST_XHAT
    goto lr_or_r
.org 0xE00 + ST_R
    goto corr

; ---- The handlers and the regression (bank 1, page 15) -----------------------------------
.org 0xF20
    SRDLEAF stat_rd15
stat_sdev:
    SRD 0, stat_rd15
    c = 0 [w]
    p = 12
    load c 1
    c = 0 - c - 1 [s]
    b <-> c [w]
    call xfadd                      ; n − 1
    b <-> c [w]
    SRD 0, stat_rd15
    call xfmul
    if c[m] = 0 goto .none
    if c[s] = 0 goto .some
.none:
    goto err2
.some:
    c -> ram[R_L]                   ; n (n − 1)
    SETF ST_S
    goto moments
stat_lr:
    SETF ST_LR
    s S_SIGMA = 0
    goto moments
stat_yhat:
    SETF ST_YHAT
    goto stat_est
stat_xhat:
    SETF ST_XHAT
stat_est:
.if STAT_PAIRED
    s S_SIGMA = 1
.else
    s S_SIGMA = 0
.endif
    goto moments
stat_r:
    SETF ST_R
    s S_SIGMA = 0
    goto moments
; The regression: slope into R_ESAV, intercept in c.
lr:
    c = ram[R_S3]
    if c[m] != 0 goto .some
    goto err2
.some:
    b <-> c [w]
    c = ram[R_ESAV]
    a = c [w]
    call xfdiv
    c -> ram[R_ESAV]                ; slope
    b <-> c [w]
    SRD 1, stat_rd15
    call xfmul
    c = 0 - c - 1 [s]
    b <-> c [w]
    SRD 3, stat_rd15
    call xfadd                      ; Σy − slope Σx
    b <-> c [w]
    SRD 0, stat_rd15
    a <-> b [w]
    call xfdiv                      ; intercept
    c -> ram[R_S3]
    FJUMP 1
.targets 0xF10 + ST_LR, 0xF10 + ST_YHAT, 0xF10 + ST_XHAT
; L.R.: intercept into X, slope into Y.
lr_end:
    c = ram[R_ESAV]
    c <-> m
    c = ram[R_S3]
    c <-> m
    c -> ram[R_S3]
    goto stat_two
; ŷ = intercept + slope x.
yhat_end:
    c = ram[R_X]
    a = c [w]
    c = ram[R_ESAV]
    b <-> c [w]
    call xfmul
    a = c [w]
    c = ram[R_S3]
    b <-> c [w]
    call xfadd
    goto stat_one
; x̂ = (x − intercept) / slope.
xhat_end:
    c = ram[R_ESAV]
    if c[m] != 0 goto .some
    goto err2
.some:
    c = ram[R_S3]
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = ram[R_X]
    a = c [w]
    call xfadd
    a = c [w]
    c = ram[R_ESAV]
    b <-> c [w]
    call xfdiv
    goto stat_one

; The ways on from lr (by f, at 16 + f).
.org 0xF10 + ST_LR
    goto lr_end
.org 0xF10 + ST_YHAT
    goto yhat_end
.org 0xF10 + ST_XHAT
    goto xhat_end


.bank 0
.endif
