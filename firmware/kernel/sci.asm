; Display formatting, second page: SCI, ENG, FIX of numbers below 1, MANT.
;
; SCI and ENG show at most seven mantissa cells, then the exponent sign cell (mask 6:
; blank, or "-" with character 9) and two exponent digits. The mantissa is rounded to
; n + 1 significant digits (no rounding for n = 9) at digit 11 - n; the jump through a
; at offset n of this page sets p there.

.org (PG_SCI << 8)
ntable:
    goto .n0
    goto .n1
    goto .n2
    goto .n3
    goto .n4
    goto .n5
    goto .n6
    goto .n7
    goto .n8
    goto .n9
.n0: p = 11
    goto nround
.n1: p = 10
    goto nround
.n2: p = 9
    goto nround
.n3: p = 8
    goto nround
.n4: p = 7
    goto nround
.n5: p = 6
    goto nround
.n6: p = 5
    goto nround
.n7: p = 4
    goto nround
.n8: p = 3
    goto nround
.n9: p = 2
    goto nround

; SCI (also FIX numbers outside the FIX range).
fsci:
    c -> ram[R_S3]
    a = c [w]
fsci_a:                             ; the number in a and in R_S3
    s S_T2 = 0
; a = digits to round (kept in b meanwhile); S_T2 = 1: FIX below 1.
ndispatch:
    b = a [w]
    c = ram[R_MODE]
    a = c [x]
    jump a
.targets (ntable + 0), (ntable + 1), (ntable + 2), (ntable + 3), (ntable + 4), (ntable + 5), (ntable + 6), (ntable + 7), (ntable + 8), (ntable + 9)
nround:
    a <-> b [w]
    if s S_T2 = 1 goto fnround
sround:
    c = 0 [w]
    load c 5
    p = p + 1
    a = a + c [m]
    jnc .nocarry
    goto scarry
.nocarry:
    c = ram[R_KF]
    a = c [wp]                      ; blank characters
    p = 5
    a = 0 [wp]
; a = mantissa cells; the exponent of the number in R_S3 goes to the last three cells.
    c = ram[R_S3]
    if c[xs] = 0 goto .positive
    c = 0 - c [x]
    c = 0 - c - 1 [xs]              ; 9: "-" in the exponent sign cell
.positive:
    c = 0 [ms]
    a <-> c [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    binary                          ; blank cells hold 15
    a = a + c [w]
    decimal
    c = 0 [w]
    p = 12
    load c MK_POINT
    p = 5
    load c MK_BLANK
    if a[s] != 0 goto .negative
    b <-> c [w]
    goto show_on
.negative:
    b <-> c [w]
    c = ram[R_D4]
    a <-> b [w]
    a = a + c [w]
    a <-> b [w]
    goto show_on

; The mantissa rounded up to 10: show 10^(e+1), or the digits unrounded when e = 99.
scarry:
    c = ram[R_S3]
    if c[xs] != 0 goto .raise
    c = c + 1 [x]
    if c[xs] = 0 goto .raised
    c = ram[R_S3]                   ; e = 99: the digits shown, not rounded
    a = c [w]
    goto sround.nocarry
.raise:
    c = c + 1 [x]
.raised:
    c = 0 [m]
    p = 12
    load c 1
    goto fmt_c

; FIX below 1: a = digits shifted right (cell 0 is "0"), p = first digit not shown.
fnround:
    c = 0 [w]
    load c 5
    p = p + 1
    a = a + c [w]
    a = 0 [wp]
    if a[m] != 0 goto .show
    c = ram[R_S3]                   ; nothing significant left: SCI
    goto fsci
.show:
    c = ram[R_KF]
    a = c [wp]
    p = 12
    goto fmask
