; INT and FRAC: exact, no rounding.

.page PG_DIV

; ---- INT and FRAC (exact: no rounding) -------------------------------------------------
f_int:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    if c[xs] != 0 goto .zero        ; |x| < 1
    a = c [w]
    p = 11
.count:
    c = c - 1 [x]
    jnc .less
    a = 0 [wp]                      ; the digits after the point
    c = ram[R_X]
    a = c [x]
    a <-> c [w]
    goto unresult
.less:
    p = p - 1
    if p != 2 goto .count
    c = ram[R_X]                    ; ten integer digits: nothing to drop
    goto unresult
.zero:
    c = 0 [w]
    goto unresult

f_frac:
    display off
    TERMX
    c = ram[R_X]
    c -> ram[R_L]
    if c[xs] != 0 goto .same        ; |x| < 1: x itself
    a = c [w]
    a = 0 [x]
.drop:
    shift left a [m]                ; drop the integer digits, e + 1 of them
    c = c - 1 [x]
    jnc .drop
    if a[m] != 0 goto .normalise
    c = 0 [w]
    goto unresult
.normalise:
    c = 0 [w]
    c = c - 1 [x]                   ; exponent -1
    p = 12
.lead:
    if a[p] != 0 goto .done
    c = c - 1 [x]
    shift left a [m]
    goto .lead
.done:
    a = c [x]
    c = ram[R_X]
    a = c [s]
    a <-> c [w]
.same:
    goto unresult

