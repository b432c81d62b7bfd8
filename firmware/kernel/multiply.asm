; Multiplication (see addsub.asm for the number format and the precision).

; One multiplier digit at c[p], p = \k; the units of a digit cost three cycles each.
.macro MULDIGIT k, next
.m\k:
    c = c - 1 [p]
    jnc .a\k
    shift right a [w]
    p = p + 1
    goto .m\next
.a\k:
    a = a + b [w]
    c = c - 1 [p]
    jnc .a\k
    shift right a [w]
    p = p + 1                       ; falls into the next digit's block
.endm

.page PG_KEYS
; a x b.
fmul:
    if a[m] != 0 goto .anonzero
.zero:
    c = 0 [w]
    s S_OVF = 0
    return
.anonzero:
    if b[m] = 0 goto .zero
    SIGNS
    c = b [w]
    c = a + c [x]
    c <-> m                         ; m = eA + eB
    a <-> c [w]                     ; multiplier: a's mantissa (c[p] for p = 3..12 only)
    b = 0 [s]
    b = 0 [x]
    a = 0 [w]
    p = 3
; One block per multiplier digit, unrolled: the digit counts down at c[p] while a collects
; multiples of b; the accumulator moves right a digit after each multiplier digit but the
; last (digit 12), so that the product ends with its lead at 13 or 12.
    MULDIGIT 3, 4
    MULDIGIT 4, 5
    MULDIGIT 5, 6
    MULDIGIT 6, 7
    MULDIGIT 7, 8
    MULDIGIT 8, 9
    MULDIGIT 9, 10
    MULDIGIT 10, 11
    MULDIGIT 11, 12
.m12:
    c = c - 1 [p]
    jnc .a12
.product:
    c = m
    if a[s] != 0 goto .high
    goto pack
.high:
    c = c + 1 [x]
    shift right a [w]
    goto pack
.a12:
    a = a + b [w]
    c = c - 1 [p]
    jnc .a12
    goto .product
