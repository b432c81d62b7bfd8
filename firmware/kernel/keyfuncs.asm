; Key handlers: + - x /, the one-number functions, CLEAR FIN and CLEAR ALL. Each is
; entered by a jump from a key page with an empty return stack and ends at done or in the
; display formatting.

.page PG_FUNC

; ---- + - x / ------------------------------------------------------------------------
k_plus:
    display off
    TERMM
    c = ram[R_X]
    c -> ram[R_L]
    b <-> c [w]
    c = ram[R_Y]
    a = c [w]
    call fadd
    goto binresult
k_minus:
    display off
    TERMM
    c = ram[R_X]
    c -> ram[R_L]
    c = 0 - c - 1 [s]
    b <-> c [w]
    c = ram[R_Y]
    a = c [w]
    call fadd
    goto binresult
k_times:
    display off
    TERMM
    c = ram[R_X]
    c -> ram[R_L]
    b <-> c [w]
    c = ram[R_Y]
    a = c [w]
    call fmul
    goto binresult
k_divide:
    display off
    TERMM
    c = ram[R_X]
    if c[m] = 0 goto .zero
    b <-> c [w]
    c = ram[R_Y]
    a = c [w]
    call fdiv
    c <-> m
    c = ram[R_X]
    c -> ram[R_L]
    c = m
    goto binresult
.zero:
    goto err0
; c = result of a two-number operation: X = c, the stack drops, T stays.
binresult:
    c -> ram[R_X]
    c = ram[R_Z]
    c -> ram[R_Y]
    c = ram[R_T]
    c -> ram[R_Z]
    goto fin_lift

; c = result of a one-number operation (LAST X already set).
unresult:
    c -> ram[R_X]
    goto fin_lift

; ---- One-number functions -------------------------------------------------------------
f_sqrt:
    display off
    TERMX
    c = ram[R_X]
    if c[s] = 0 goto .root
    if c[m] = 0 goto .root
    goto err0
.root:
    c -> ram[R_L]
    a = c [w]
    call fsqrt
    goto unresult
f_square:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    b = a [w]
    call fmul
    goto unresult
f_inverse:
    display off
    TERMX
    c = ram[R_X]
    if c[m] = 0 goto f_dpercent.zero
    b <-> c [w]
    c = 0 [w]
    p = 12
    load c 1
    a = c [w]
    call fdiv
    c <-> m
    c = ram[R_X]
    c -> ram[R_L]
    c = m
    goto unresult
; %: x% of y, Y stays.
f_percent:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    c = c - 1 [x]
    c = c - 1 [x]
    b <-> c [w]
    c = ram[R_Y]
    a = c [w]
    call fmul
    goto unresult
; Delta%: 100 (x - y) / y, Y stays (convert.asm, bank 1: rounded once).
f_dpercent:
    display off
    TERMX
    goto dpct
.zero:
    goto err0
; %T: 100 x / y, Y stays.
f_pctotal:
    display off
    TERMX
    c = ram[R_Y]
    if c[m] = 0 goto f_dpercent.zero
    b <-> c [w]
    c = ram[R_X]
    c = c + 1 [x]
    c = c + 1 [x]
    a = c [w]
    call fdiv
    c <-> m
    c = ram[R_X]
    c -> ram[R_L]
    c = m
    goto unresult
f_abs:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    c = 0 [s]
    goto unresult


; Clearing the financial registers, and everything.
f_clrfin:
    display off
    TERMX
.if FIN_END > FIN_FIRST
    RANGE FIN_FIRST, FIN_END
    call zero_range
.endif
    goto fin_x
f_clrall:
    display off
    s S_ENTRY = 0
    c = 0 [w]
    c -> ram[R_X]
    c -> ram[R_Y]
    c -> ram[R_Z]
    c -> ram[R_T]
    c -> ram[R_L]
    call clear_regs
.if FIN_END > FIN_FIRST
    RANGE FIN_FIRST, FIN_END
    call zero_range
.endif
    goto fin_x
