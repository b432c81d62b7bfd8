; Stack keys: x exchange y, roll down and up, LAST X, pi, CLx.

.page PG_SCI
; ---- Stack ------------------------------------------------------------------------------
f_rolldown:
    display off
    TERMX
    c = ram[R_X]
    c <-> m
    c = ram[R_Y]
    c -> ram[R_X]
    c = ram[R_Z]
    c -> ram[R_Y]
    c = ram[R_T]
    c -> ram[R_Z]
    c = m
    c -> ram[R_T]
    goto fin_lift
f_rollup:
    display off
    TERMX
    c = ram[R_T]
    c <-> m
    c = ram[R_Z]
    c -> ram[R_T]
    c = ram[R_Y]
    c -> ram[R_Z]
    c = ram[R_X]
    c -> ram[R_Y]
    c = m
    c -> ram[R_X]
    goto fin_lift
f_lastx:
    display off
    TERMX
    if s S_LIFT = 0 goto .nolift
    LIFT
.nolift:
    c = ram[R_L]
    goto unresult
f_pi:
    display off
    TERMX
    if s S_LIFT = 0 goto .nolift
    LIFT
.nolift:
    p = 12
    load c 3 1 4 1 5 9 2 6 5 4 0 0 0
    c = 0 [s]
    goto unresult
; CLx: X = 0, lift disabled. Typed digits are discarded.
k_clx:
    display off
    s S_ENTRY = 0
    c = 0 [w]
    c -> ram[R_X]
    s S_LIFT = 0
    goto fmt_c
