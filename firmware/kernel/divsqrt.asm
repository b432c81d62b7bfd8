; Division and square root (see addsub.asm for the number format and the precision).

.page PG_DIV
; a / b; the caller makes sure that b is not 0 (Error 0).
; The remainder lives in digits 13..3 of a and the counts in a[2..0]: b carries a 1 in
; digit 0, so every subtraction of the divisor also counts a[2..0] down (restoring the
; last subtraction restores the count too). Eleven quotient digits, as nine's complements,
; collect in c, three at a time, behind a marker digit.
fdiv:
    if a[m] != 0 goto .nonzero
    c = 0 [w]
    s S_OVF = 0
    return
.nonzero:
    SIGNS
    c = b [w]
    c = a - c [x]
    c <-> m                         ; m = eA - eB
    a = 0 [s]
    a = 0 [x]
    b = 0 [s]
    b = 0 [x]
    if a >= b [w] goto .first
    shift left a [w]                ; the first quotient digit is then not 0
    c = m
    c = c - 1 [x]
    c <-> m
.first:
    c = b [w]
    c = c + 1 [x]
    b <-> c [w]                     ; b[0] = 1
    c = 0 [w]
    p = 4
    load c 1                        ; marker: in digit 13 after three groups of three digits
    p = 0
    a = a - 1 [x]                   ; counts 999 (a[x] is 0)
; Three quotient digits per round: their counts (nine's complements) collect in a[2..0],
; then go behind the quotient so far in c.
.group:
.q1:
    a = a - b [w]
    jnc .q1
    a = a + b [w]
    shift left a [ms]
    shift left a [x]
    a = a - 1 [p]
.q2:
    a = a - b [w]
    jnc .q2
    a = a + b [w]
    shift left a [ms]
    shift left a [x]
    a = a - 1 [p]
.q3:
    a = a - b [w]
    jnc .q3
    a = a + b [w]
    shift left a [ms]
    a <-> c [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    a = a + c [x]
    a <-> c [w]
    a = 0 [x]
    a = a - 1 [x]
    if c[s] = 0 goto .group
; The tenth and eleventh digits.
.q4:
    a = a - b [w]
    jnc .q4
    a = a + b [w]
    shift left a [ms]
    shift left a [x]
    a = a - 1 [p]
.q5:
    a = a - b [w]
    jnc .q5
    a = a + b [w]
    a <-> c [w]
    c = 0 [xs]                      ; (left over from the count 999)
    shift left a [w]
    shift left a [w]
    a = a + c [x]                   ; eleven counts in 10..0 (the marker went out at the top)
    shift left a [w]
    shift left a [w]
    a <-> c [w]
    c = 0 - c - 1 [m]               ; counts to digits; the 11th digit lands in digit 2
    c = 0 - c - 1 [xs]
    a <-> c [w]
    c = m
    goto pack

; sqrt(a); the caller makes sure that a is not negative (Error 0).
; S = 5 N (N the mantissa, times 10 for an odd exponent) against the trial T = root so far
; followed by the digit being found and a 5: T grows by 10 with every subtraction; after
; each digit S moves left and the 5 moves right.
fsqrt:
    if a[m] != 0 goto .nonzero
    c = 0 [w]
    s S_OVF = 0
    return
.nonzero:
    b = a [w]
    c = 0 [w]
    c = a + c [x]
    c = c + 1 [xs]                  ; E = e + 100
    a = 0 [w]
    a = c [x]
    c = c + c [x]
    c = c + c [x]
    c = a + c [x]                   ; 5 E: digit 0 is 5 when E is odd
    s S_T2 = 0
    p = 0
    if c[p] = 0 goto .even
    s S_T2 = 1
.even:
    shift right c [x]               ; E / 2
    a <-> c [x]
    c = 0 [w]
    p = 1
    load c 5
    c = a - c [x]                   ; E / 2 - 50: exponent of the root
    c <-> m
    a <-> b [w]
    a = 0 [s]
    a = 0 [x]
    if s S_T2 = 1 goto .odd
    shift right a [w]               ; units digit at 11
.odd:
    c = 0 [w]
    c = a + c [w]
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]                   ; S = 5 N
    c = 0 [w]
    p = 11
    load c 5
    p = 12
.try:
    a = a - c [w]
    jnc .more
    a = a + c [w]
    if p = 2 goto .done
    shift left a [w]
    p = p - 1
    shift right c [wp]
    goto .try
.more:
    c = c + 1 [p]
    a = a - c [w]
    jnc .more
    a = a + c [w]
    if p = 2 goto .done
    shift left a [w]
    p = p - 1
    shift right c [wp]
    goto .try
.done:
    p = 1
    c = 0 [wp]
    a <-> c [w]
    c = m
    s S_T1 = 0
    goto pack
