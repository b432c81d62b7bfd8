; ENG display, in bank 1 (the first code there): like SCI, with the exponent a multiple
; of three and one to three integer cells. Rounds to n + 1 significant digits; the
; integer cells show zeros where the rounding took digits away (ENG 0 of 123456 reads
; " 100.     03").
;
; Entered from bank 0 at feng (c = the number), a bank toggle (TOBANK1). Ends at show_on
; in block 0.

.page PG_FUNC
    TOBANK1 feng, eng

.bank 1
.page 12
eng:
    c -> ram[R_S3]
    a = c [w]
    b = a [w]
; r = e mod 3 from |e| mod 3 and the sign of e.
    s S_T2 = 0
    if c[xs] = 0 goto .magnitude
    s S_T2 = 1
    c = 0 - c [x]
.magnitude:
    a = 0 [w]
    a = c [x]
    c = 0 [w]
    p = 1
    load c 3
.thirty:
    a = a - c [x]
    jnc .thirty
    a = a + c [x]
    shift right c [x]
.three:
    a = a - c [x]
    jnc .three
    a = a + c [x]                   ; |e| mod 3
    s S_T1 = 0                      ; r = 1
    s S_T3 = 0                      ; r = 2
    if a[x] != 0 goto .notzero
    goto .rounding
.notzero:
    a = a - 1 [x]
    if a[x] != 0 goto .two
    if s S_T2 = 1 goto .r2
.r1:
    s S_T1 = 1
    goto .rounding
.two:
    if s S_T2 = 1 goto .r1
.r2:
    s S_T3 = 1
; p = 11 - n, then round there as SCI does.
.rounding:
    a <-> b [w]
    c = ram[R_MODE]
    shift right c [x]
    p = 11
.count:
    c = c - 1 [x]
    jnc .down
    goto .round
.down:
    p = p - 1
    goto .count
.round:
    c = 0 [w]
    load c 5
    p = p + 1
    a = a + c [m]
    jnc .rounded
; Rounded up to 10: show 10^(e+1) instead (unrounded when e = 99).
    c = ram[R_S3]
    if c[xs] != 0 goto .raise
    c = c + 1 [x]
    if c[xs] = 0 goto .raised
    c = ram[R_S3]
    a = c [w]
    goto .rounded
.raise:
    c = c + 1 [x]
.raised:
    c = 0 [m]
    p = 12
    load c 1
    goto eng
; Integer cells keep their zeros: blanks start no higher than 11 - r.
.rounded:
    a = 0 [wp]
    c = ram[R_S3]
    if s S_T1 = 1 goto .one
    if s S_T3 = 1 goto .twocells
    goto .fill
.one:
    c = c - 1 [x]
    if p != 11 goto .fill
    p = 10
    goto .fill
.twocells:
    c = c - 1 [x]
    c = c - 1 [x]
    if p = 11 goto .nine
    if p != 10 goto .fill
.nine:
    p = 9
.fill:
    c -> ram[R_S3]                  ; the exponent shown: e - r
    c = ram[R_KF]
    a = c [wp]
    p = 5
    a = 0 [wp]
; The exponent cells, as SCI.
    c = ram[R_S3]
    if c[xs] = 0 goto .positive
    c = 0 - c [x]
    c = 0 - c - 1 [xs]
.positive:
    c = 0 [ms]
    a <-> c [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    binary
    a = a + c [w]
    decimal
    c = 0 [w]
    p = 12
    if s S_T1 = 1 goto .point1
    if s S_T3 = 1 goto .point2
    goto .point
.point1:
    p = 11
    goto .point
.point2:
    p = 10
.point:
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
.bank 0
