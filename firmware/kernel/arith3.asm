; Multiplication (see arith.asm for the number format and the precision).

.page PG_CODE2
; a x b.
fmul:
    if a[m] != 0 goto .anonzero
.zero:
    c = 0 [w]
    s S_OVF = 0
    return
.anonzero:
    if b[m] = 0 goto .zero
    call signs
    c = b [w]
    c = a + c [x]
    c <-> m                         ; m = eA + eB
    c = 0 [w]
    c = a + c [m]                   ; multiplier: a's mantissa
    b = 0 [s]
    b = 0 [x]
    a = 0 [w]
    p = 3
    goto .digit
.add:
    a = a + b [w]
.digit:
    c = c - 1 [p]
    jnc .add
    shift right a [w]
    p = p + 1
    if p != 13 goto .digit
    p = 12
    c = m
    if a[p] != 0 goto .high
    shift left a [w]
    goto pack
.high:
    c = c + 1 [x]
    shift left a [s]                ; (no effect: a[13] is 0; clears the carry of -1 + 1)
    goto pack

; S_T1 = sign of a xor sign of b.
signs:
    s S_T1 = 0
    if a[s] != 0 goto .anegative
    if b[s] = 0 goto .done
    s S_T1 = 1
.done:
    return
.anegative:
    if b[s] = 0 goto .set
    return
.set:
    s S_T1 = 1
    return

