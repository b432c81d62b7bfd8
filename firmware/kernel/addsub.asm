; Arithmetic on packed numbers: a = first operand, b = second operand, result in c.
; Entered by call from a key handler (level 1); they call nothing, so the caller may
; itself be a level-1 routine only if it makes no further call meanwhile.
;
; Precision: the mantissas are worked in the whole 14-digit word, the ten digits at
; 12..3 with three guard digits 2..0 and digit 13 for a carry. Every routine produces the
; exact leading eleven digits of the true result (its 11th digit lands in digit 2), so
; rounding half away from zero at digit 2 gives the correctly rounded 10-digit result:
;   + -  the addend is aligned right; digits shifted out below digit 0 count as one unit
;        less in a subtraction (the sticky unit), which keeps the truncated difference exact;
;   x    shift-and-add from the lowest multiplier digit keeps the exact leading part;
;   /    restoring division, eleven quotient digits;
;   sqrt digit by digit (subtract 5N-scaled odd numbers), eleven root digits.
; Results beyond +-9.999999999E99 become that value with S_OVF set; results below
; 1E-99 become 0.

.page PG_ARITH

; pack: a = mantissa, leading digit at 12 (a[13] = 0), rounding digit at 2; c[x] =
; exponent (ten's complement, within +-199); S_T1 = sign. Returns c = packed number.
; With S_RAW set it returns at once, leaving the unrounded result of x, / and sqrt as it
; came: a = the exact leading thirteen digits (lead at 12), c[x] = exponent (not yet
; checked for range), S_T1 = sign; a zero result still comes back as c = 0 (fmul, fdiv
; and fsqrt test for a zero operand before they work). Series and iterations keep their
; guard digits this way and pack once at the end.
pack:
    if s S_RAW = 1 goto .raw
    c <-> m
    c = 0 [w]
    p = 2
    load c 5
    if a >= c [xs] goto .up
.rounded:
    a = 0 [x]
    c = m
    if c[xs] = 0 goto .inrange
    c = c + 1 [xs]
    jnc .outside                    ; digit 2 was 1..8: beyond +-99
    if c[x] = 0 goto .underflow     ; -100
    c = c - 1 [xs]
.inrange:
    a = c [x]
    s S_OVF = 0
.sign:
    if s S_T1 = 0 goto .positive
    c = 0 [s]
    c = 0 - c - 1 [s]
    a = c [s]
.positive:
    a <-> c [w]
    return
.raw:
    return
.up:
    a = a + 1 [ms]
    if a[s] != 0 goto .carry
    goto .rounded
.carry:
    shift right a [ms]
    c = m
    c = c + 1 [x]
    c <-> m
    goto .rounded
.outside:
    c = c + c [xs]                  ; 2 (from 1: overflow) stays below 10; 9 (from 8) carries
    jnc .overflow
.underflow:
    c = 0 [w]
    s S_OVF = 0
    return
.overflow:
    a = 0 [w]
    a = a - 1 [m]
    c = 0 [w]
    p = 1
    load c 9 9
    a = c [x]
    s S_OVF = 1
    goto .sign

; a + b.
fadd:
    if b[m] = 0 goto .resulta
    if a[m] != 0 goto .bothnonzero
    c = b [w]
    s S_OVF = 0
    return
.resulta:
    a <-> c [w]
    s S_OVF = 0
    return
.bothnonzero:
    c = b [w]
    c = a - c [x]                   ; d = eA - eB
    if c[xs] = 0 goto .signs
    a <-> b [w]                     ; d < 0 (or d >= 100): the other way round
    c = b [w]                       ; (c[m] keeps the mantissa to be shifted)
    c = a - c [x]                   ; -d
    if c[xs] = 0 goto .signs
    c = c - 1 [xs]                  ; -d = 100..198: the a now is far above b, the result
    if c[xs] = 0 goto .resulta
    a <-> b [w]                     ; d = 100..198: the a before is
    goto .resulta
.signs:
    s S_T1 = 1
    if a[s] != 0 goto .signa
    s S_T1 = 0
.signa:
    c = a - c [s]                   ; (c[s] = b[s] so far) c[s] = 0: the signs agree
.ordered:                           ; c[x] = d = eA - eB (0..99), a = A, b = B
    p = 1
    if c[p] = 0 goto .close             ; d <= 9
    c = c - 1 [x]
    c = c - 1 [x]
    if c[p] != 0 goto .resulta          ; d >= 12: |B| is below a unit of the 11th digit of
    c = c + 1 [x]                       ; the result even when A - B loses a digit (A =
    c = c + 1 [x]                       ; 1.000000000), so A is the rounded result
; d = 10 or 11: B rotated left 14 - d times is B shifted right by d, with the digits shifted
; out at the top, which takes four or five rotations in place of ten or eleven shifts.
    s S_SGNB = 0                    ; S_SGNB = 1: the signs differ
    if c[s] = 0 goto .farsigns
    s S_SGNB = 1
.farsigns:
    c <-> m
    a <-> c [x]                     ; m[x] = exponent of the result, before normalising
    c <-> m                         ; (the other digits of m do not count)
    a = 0 [s]
    a = 0 [x]
    b = 0 [s]
    b = 0 [x]
    a <-> b [w]
    rotate left a
    rotate left a
    rotate left a
    p = 0
    if c[p] = 0 goto .far10
    p = 1                           ; d = 11: B's two leading digits in 1..0
    goto .farsplit
.far10:
    rotate left a
    p = 2                           ; d = 10: three digits in 2..0
.farsplit:
    c = 0 [w]
    a <-> c [wp]
    a <-> b [w]
    b <-> c [w]                     ; b = B aligned, c = the digits shifted out
    if c[w] = 0 goto .aligned
    if s S_SGNB = 0 goto .addmag
    a = a - 1 [w]                   ; the sticky unit (a >= 1: no borrow)
    jnc .amag1
.close:
    c <-> m
    a <-> c [x]                     ; m[x] = exponent of the result, before normalising
    c <-> m                         ; (the other digits of m do not count)
    a = 0 [s]
    a = 0 [x]
    b = 0 [s]
    b = 0 [x]
    c = c - 1 [x]                   ; d - 1: the shifts count it down past 0
    jnc .apart
    if c[s] = 0 goto .addmag        ; d = 0
    goto .subtract
.apart:
    if c[s] != 0 goto .subshift
.addshift:                          ; same signs: the digits shifted out cannot matter
    shift right b [w]
    c = c - 1 [x]
    jnc .addshift
    goto .addmag
.subshift:                          ; opposite signs: a non-zero digit shifted out counts
    if c[x] = 0 goto .d1
    p = 1                           ; jump to 0xF0 + d - 1 of this page: a[2] = 15, a[1] = d - 1
    load c 15
    a <-> c [x]                     ; (c[x] = 0 again)
    shift left a [x]
    jump a
    .targets .j2, .j3, .j4, .j5, .j6, .j7, .j8, .j9
; d shifts of b, unrolled. Up to three shifts lose only the cleared exponent digits; more
; take p = d - 1 for the sticky test.
.t3:
    shift right b [w]
.t2:
    shift right b [w]
.d1:
    shift right b [w]
    a = 0 [x]
    goto .amag1
.e4:
    p = 3
    goto .s4
.e5:
    p = 4
    goto .s5
.e6:
    p = 5
    goto .s6
.e7:
    p = 6
    goto .s7
.e8:
    p = 7
    goto .s8
.e9:
    p = 8
.s9:
    shift right b [w]
.s8:
    shift right b [w]
.s7:
    shift right b [w]
.s6:
    shift right b [w]
.s5:
    shift right b [w]
.s4:
    shift right b [w]
    shift right b [w]
    shift right b [w]
    shift right b [w]
    a = 0 [x]
    if c[wp] = 0 goto .amag1        ; c[m] = the mantissa before the shifts: its digits
    a = a - 1 [w]                   ; 0..d-1 are the ones shifted out; the sticky unit
    jnc .amag1                      ; (a > b once shifted: a - 1 - b does not borrow)
.aligned:                           ; (after the rotations; a > b)
    if s S_SGNB = 1 goto .amag1
.addmag:
    a = a + b [w]
    if a[s] != 0 goto .carryout
    c = m
    goto pack
.carryout:
    c = m
    c = c + 1 [x]
    shift right a [w]
    goto pack
.subtract:
    if a >= b [w] goto .amag
    a <-> b [w]                     ; only when the exponents are equal: nothing shifted out;
    if s S_T1 = 0 goto .tnegative   ; the result takes b's sign, the other one
    s S_T1 = 0
    goto .amag
.tnegative:
    s S_T1 = 1
.amag:
    a = a - b [w]
    if a[w] != 0 goto .normalise
    c = 0 [w]
    s S_OVF = 0
    return
.amag1:                             ; exponents apart: the difference is not 0
    a = a - b [w]
.normalise:
    p = 12
    c = m
.lead:
    if a[p] != 0 goto pack
    c = c - 1 [x]
    shift left a [w]
    goto .lead

; Entries of the jump on d - 1 in the subtraction's shift (fadd), d = 2..9. They end the
; page's code: words placed on this page after them would land beyond them.
.org PG_ARITH * 256 + 0xF1
fadd.j2:
    goto fadd.t2
fadd.j3:
    goto fadd.t3
fadd.j4:
    goto fadd.e4
fadd.j5:
    goto fadd.e5
fadd.j6:
    goto fadd.e6
fadd.j7:
    goto fadd.e7
fadd.j8:
    goto fadd.e8
fadd.j9:
    goto fadd.e9
