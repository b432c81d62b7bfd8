; The HP-38's date arithmetic: DATE and ΔDAYS.
;
; A date is M.DDYYYY with the switch right (M.DY) or D.MMYYYY with it left (D.MY), from
; 15 October 1582 to 25 November 4046 of the Gregorian calendar; anything else is Error 8.
; The work is in BCD integers in the low digits of a word: a date's day number is
;   N = 365 y + ⌊y/4⌋ − ⌊y/100⌋ + ⌊y/400⌋ + ⌊(306 m' + 4) / 10⌋ + D,
; with the year y and the month m' counted from March (m' = M − 3, or M + 9 in the year
; before for January and February); ⌊v/4⌋ is ⌊25 v / 100⌋.

.if HAS_FIN && HAS_G

.org (PG_SCI << 8) + 0xF4
    B1KEY fin_ddays, sel.fdays
    B1KEY fin_date, sel.fdate

.bank 1
.org SEL_FIN + 12
sel.fdate: goto cal_date
sel.fdays: goto cal_ddays

.org 0x5E4
; c = v (BCD): a = ⌊v / 4⌋ (c = 16 v).
cal_q4:
    a = c [w]
    c = c + c [w]
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    a = a + c [w]
    shift right a [w]
    shift right a [w]
    return

.org 0xEE4
; c = a signed BCD integer (ten's complement below zero): c = it as a number.
cal_float:
    s S_T1 = 0
    if c[s] = 0 goto .positive
    s S_T1 = 1
    c = 0 - c [w]
.positive:
    if c[w] != 0 goto .some
    return
.some:
    a = c [w]
    c = 0 [w]
    p = 1
    load c 1 2
    p = 12
.norm:
    if a[p] != 0 goto .lead
    shift left a [w]
    c = c - 1 [x]
    jnc .norm
.lead:
    a = c [x]
    a <-> c [w]
    if s S_T1 = 0 goto .done
    c = 0 - c - 1 [s]
.done:
    return

; ---- page 4
.page 4
; c = a date: a = YYYYMMDD, m = y, c = ⌊(306 m' + 4) / 10⌋ + D, so that its day number is
; N = c + cal_years; c = 0 for an improper date. Uses a, b, c, m and two levels of the
; processor's stack; calls cal_q4.
cal_day:
    if c[s] != 0 goto .bad
    if c[m] = 0 goto .bad
    if c[xs] != 0 goto .bad
    a = c [w]
    a = 0 [x]
    p = 1
    if c[p] != 0 goto .bad
    if c[x] = 0 goto .shift
    c = c - 1 [x]
    if c[x] != 0 goto .bad
    goto .fields
.shift:
    shift right a [w]
.fields:
    p = 4
    if a[wp] != 0 goto .bad         ; more than six decimals
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]               ; a = the two fields and YYYY
    b = a [w]
    c = 0 [w]
    p = 3
    c = b [wp]
    c <-> m                         ; m = Y
    shift right a [w]
    shift right a [w]
    shift right a [w]
    shift right a [w]
    b = a [w]
    c = 0 [w]
    p = 1
    c = b [wp]                      ; the second field
    shift right a [w]
    shift right a [w]               ; the first
    s 3 = 0
    if s 3 = 1 goto .mdy
    a <-> c [w]
.mdy:                               ; a = M, c = D
    c -> stack
    if a[w] != 0 goto .m1
.bad:
    c = 0 [w]
    return
.m1:
    c = 0 [w]
    p = 1
    load c 1 3
    if a >= c [w] goto .bad
    b = a [w]                       ; b = M
    stack -> a                      ; a = D
    if a[w] != 0 goto .d1
    goto .bad
.d1:
    c = 0 [w]
    p = 1
    load c 2 9
    if a >= c [w] goto .long        ; 29, 30, 31 depend on the month
    goto cal_long.valid
.long:
    goto cal_long

.page 6
cal_long:                           ; a = D (29..), b = M, m = Y
    c = 0 [w]
    p = 1
    load c 3 2
    if a >= c [w] goto .bad
    c = b [w]
    c = c - 1 [x]
    c = c - 1 [x]
    if c[x] = 0 goto .feb
    c = 0 [w]
    p = 1
    load c 3 1
    if a >= c [w] goto .short       ; the 31st: not in April, June, September, November
    goto .valid
.short:
    c = b [w]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    if c[x] = 0 goto .bad
    c = c - 1 [x]
    c = c - 1 [x]
    if c[x] = 0 goto .bad
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    if c[x] = 0 goto .bad
    c = c - 1 [x]
    c = c - 1 [x]
    if c[x] = 0 goto .bad
    goto .valid
.feb:
    c = 0 [w]
    p = 1
    load c 3 0
    if a >= c [w] goto .bad
    a <-> b [w]                     ; the 29th: a leap year (b = D, a = M)
    c = m
    p = 1
    if c[wp] != 0 goto .four        ; not a century: Y divisible by 4
    shift right c [w]
    shift right c [w]
.four:                              ; c divisible by 4?
    c -> stack
    call cal_q4
    a <-> c [w]
    c = c + c [w]
    c = c + c [w]
    stack -> a
    a = a - c [w]
    if a[w] != 0 goto .bad
    c = 0 [w]
    p = 0
    load c 2
    a = c [w]
    a <-> b [w]                     ; a = D, b = M = 2
.valid:                             ; a = D, b = M, m = Y: YYYYMMDD
    goto cal_day2
.bad:
    c = 0 [w]
    return

.page 9
cal_day2:
    a <-> c [w]
    c -> stack                      ; D
    c = m
    a = c [w]
    shift left a [w]
    shift left a [w]
    c = b [w]
    a = a + c [w]
    shift left a [w]
    shift left a [w]
    b = a [w]
    stack -> a
    a = a + b [w]
    c = 0 [w]
    p = 7
    load c 1 5 8 2 1 0 1 5
    if a >= c [w] goto .from
    goto .bad
.from:
    c = 0 [w]
    p = 7
    load c 4 0 4 6 1 1 2 6
    if a >= c [w] goto .bad
    a <-> c [w]
    c -> stack                      ; YYYYMMDD
    a = c [w]
    shift right a [w]
    shift right a [w]
    b = a [w]
    c = 0 [w]
    p = 1
    c = b [wp]                      ; M
    shift right a [w]
    shift right a [w]
    a <-> c [w]
    c <-> m                         ; m = Y, a = M
    a = a - 1 [x]
    a = a - 1 [x]
    a = a - 1 [x]
    if a[xs] != 0 goto .janfeb
    goto cal_day3
.janfeb:                            ; m' = M + 9 in the year before
    c = 0 [w]
    p = 1
    load c 1 2
    a = a + c [x]
    c <-> m
    c = c - 1 [w]
    c <-> m
    goto cal_day3
.bad:
    c = 0 [w]
    return

.page 7
cal_day3:                           ; a = m', m = y; the processor's stack: YYYYMMDD
    c = 0 [w]
    p = 2
    load c 3 0 6
    b <-> c [w]
    a <-> c [w]
    a = 0 [w]
.mloop:
    if c[x] = 0 goto .mdone
    a = a + b [w]
    c = c - 1 [x]
    jnc .mloop
.mdone:
    c = 0 [w]
    p = 0
    load c 4
    a = a + c [w]
    shift right a [w]               ; ⌊(306 m' + 4) / 10⌋
    b = a [w]
    stack -> a                      ; YYYYMMDD
    a <-> b [w]
    c = 0 [w]
    p = 1
    c = b [wp]
    a = a + c [w]                   ; + D
    a <-> c [w]
    a <-> b [w]
    return

; m = y: a = 365 y + ⌊y/4⌋ − ⌊y/100⌋ + ⌊y/400⌋, the days of the years before March of
; y + 1 (uses b and c; calls cal_q4).
cal_years:
    c = m
    a = c [w]
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]                   ; 365 y
    b = a [w]
    c = m
    call cal_q4
    a = a + b [w]
    b = a [w]
    c = m
    shift right c [w]
    shift right c [w]
    a <-> b [w]
    a = a - c [w]
    b = a [w]
    call cal_q4
    a = a + b [w]
    return

.org 0xBAD
; ΔDAYS: date1 in Y, date2 in X: X = the days from date1 to date2, Y = the days on the
; 30/360 basis (a 31st counts as the 30th; the 31st of date2 so only when date1 is the 30th
; or 31st). LAST X = date2; Z and T stay. Error 8 for an improper date.
cal_ddays:
    c = ram[R_X]
    c -> ram[R_L]
    call cal_day
    if c[w] = 0 goto .bad
    c -> ram[R_X]                   ; (date2 is in LAST X)
    a <-> c [w]
    c -> ram[R_ESAV]
    call cal_years
    c = ram[R_X]
    c = a + c [w]
    c -> ram[R_X]                   ; N2
    c = ram[R_Y]
    call cal_day
    if c[w] = 0 goto .bad2
    c -> ram[R_Y]
    a <-> c [w]
    c -> ram[R_S3]
    goto cal_ddays2
.bad2:
    c = ram[R_L]
    c -> ram[R_X]
.bad:
    goto cal_err8

.org 0xDCD
cal_ddays2:
    call cal_years
    c = ram[R_Y]
    c = a + c [w]
    c -> ram[R_Y]                   ; N1
    c = ram[R_X]
    a = c [w]
    c = ram[R_Y]
    c = a - c [w]                   ; N2 − N1
    call cal_float
    c -> ram[R_X]
    s S_T2 = 1                      ; the 30/360 days
    c = ram[R_S3]
    call cal_360
    c -> ram[R_S3]
    c = ram[R_ESAV]
    call cal_360
    a = c [w]
    c = ram[R_S3]
    c = a - c [w]
    call cal_float
    c -> ram[R_Y]
    s S_LIFT = 1
    goto to_fin_x
cal_err8:
    c = 0 [w]
    p = 6
    load c 8
    goto showerror

.org 0xFAE
; c = YYYYMMDD: c = 360 Y + 30 M + D', D' the day with a 31st as the 30th when S_T2 is set;
; S_T2 then tells whether D' is 30.
cal_360:
    a = c [w]
    b = a [w]
    c = 0 [w]
    p = 1
    c = b [wp]
    a <-> c [w]                     ; a = D
    c -> stack
    if s S_T2 = 0 goto .d
    c = 0 [w]
    p = 1
    load c 3 1
    if a >= c [w] goto .thirty
    goto .d
.thirty:
    c = 0 [w]
    p = 1
    load c 3 0
    a = c [w]
.d:
    s S_T2 = 0
    c = 0 [w]
    p = 1
    load c 3 0
    if a >= c [w] goto .end30
    goto .t
.end30:
    s S_T2 = 1
.t:
    goto cal_360b
.org 0xCE2
cal_360b:
    a <-> c [w]
    stack -> a                      ; YYYYMMDD
    c -> stack                      ; D'
    shift right a [w]
    shift right a [w]
    b = a [w]
    c = 0 [w]
    p = 1
    c = b [wp]                      ; M
    shift right a [w]
    shift right a [w]
    a <-> c [w]                     ; a = M, c = Y
    c = c + c [w]
    c = c + c [w]
    a = a + c [w]
    c = c + c [w]
    a = a + c [w]                   ; 12 Y + M
    b = a [w]
    a = a + b [w]
    a = a + b [w]
    shift left a [w]                ; 30 (12 Y + M)
    b = a [w]
    stack -> a
    a = a + b [w]
    a <-> c [w]
    return

; DATE: a date in Y and a number of days in X (its whole part counts): X = the date
; that many days later (earlier for a negative x), shown with its day of the week in the
; last cell (1 Monday … 7 Sunday) until the next key; LAST X = x, the stack drops. Error 8
; for an improper date or a result outside the range. The year comes
; from the estimate N / 365.2425 and a search over cal_years, the month from a search over
; the month starts ⌊(306 m' + 4) / 10⌋.
.org 0x586
cal_date:
    c = ram[R_Y]
    call cal_day
    if c[w] = 0 goto .bad
    c -> ram[R_S3]
    call cal_years
    c = ram[R_S3]
    c = a + c [w]
    c -> ram[R_S3]                  ; N
    c = ram[R_X]
    call cal_int                    ; the whole days
    a = c [w]
    c = ram[R_S3]
    c = a + c [w]
    c -> ram[R_S3]                  ; N' = N + x
    a = c [w]
    c = 0 [w]
    p = 6
    load c 0 5 7 8 0 4 2            ; 15 October 1582
    if a >= c [w] goto .low
.bad:
    goto cal_err8
.low:
    c = 0 [w]
    p = 6
    load c 1 4 7 8 0 4 2            ; after 25 November 4046
    if a >= c [w] goto .bad
    p = 6                           ; N' mod 7: 7 10^k taken away while it fits
.k:
    c = 0 [w]
    load c 7
.s:
    if a >= c [w] goto .sub
    if p != 13 goto .k
    c = 0 [w]
    p = 0
    load c 2
    a = a + c [w]
    c = 0 [w]
    p = 0
    load c 8
    if a >= c [w] goto .wrap
    goto .push
.sub:
    a = a - c [w]
    jnc .s
.wrap:
    c = 0 [w]
    p = 0
    load c 7
    a = a - c [w]
.push:
    a <-> c [w]
    c -> stack                      ; the day of the week
    c = ram[R_S3]
    call cal_float
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 6 5 2 4 2 5
    p = 0
    load c 2
    b <-> c [w]
    call xfdiv
    call cal_int
    c = c - 1 [w]
    c <-> m                         ; y: a year before that of N'
    goto cal_date2

.org 0x5EE
cal_date2:                          ; the last y with cal_years(y) < N'
    c = m
    c = c + 1 [w]
    c <-> m
    call cal_years
    c = ram[R_S3]
    if a >= c [w] goto .found
    goto cal_date2
.found:
    c = m
    c = c - 1 [w]
    c <-> m
    goto cal_date3

.org 0xCFC
cal_date3:
    call cal_years
    c = ram[R_S3]
    a <-> c [w]
    c = a - c [w]                   ; the day from the first of March
    c -> ram[R_ESAV]
    a = c [w]
    shift left a [w]
    b = a [w]
    c = 0 [w]
    c -> ram[R_L]                   ; m' = 0
    goto cal_date4

.org 0xBE5
cal_date4:                          ; m' while 306 (m' + 1) + 4 < 10 times the day
    c = 0 [w]
    p = 2
    load c 3 1 0
    a = c [w]
.mon:
    if a >= b [w] goto .mdone
    c = ram[R_L]
    c = c + 1 [w]
    c -> ram[R_L]
    c = 0 [w]
    p = 2
    load c 3 0 6
    a = a + c [w]
    jnc .mon
.mdone:
    goto cal_date5

.org 0xD11
cal_date5:                          ; D = the day − ⌊(306 m' + 4) / 10⌋
    c = 0 [w]
    p = 2
    load c 3 0 6
    a = a - c [w]
    shift right a [w]
    c = ram[R_ESAV]
    c = a - c [w]
    c = 0 - c [w]
    c -> ram[R_ESAV]
    goto cal_date6

.org 0x7E1
cal_date6:                          ; M = m' + 3; January and February in the year after
    c = ram[R_L]
    c = c + 1 [w]
    c = c + 1 [w]
    c = c + 1 [w]
    a = c [w]
    c = 0 [w]
    p = 1
    load c 1 3
    if a >= c [w] goto .next
    goto .fields
.next:
    c = 0 [w]
    p = 1
    load c 1 2
    a = a - c [w]
    c = m
    c = c + 1 [w]
    c <-> m
.fields:                            ; a = M, c = D: M.DDYYYY, or D.MMYYYY with the switch left
    c = ram[R_ESAV]
    s 3 = 0
    if s 3 = 1 goto .mdy
    a <-> c [w]
.mdy:
    goto cal_date7

.org 0xFE8
cal_date7:
    shift left a [w]
    shift left a [w]
    a = a + c [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    shift left a [w]
    c = m
    a = a + c [w]
    a <-> c [w]
    call cal_float
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    goto cal_date8

.org 0xBC9
cal_date8:                          ; the stack drops, LAST X = x, X = the date
    c -> ram[R_S3]
    c = ram[R_X]
    c -> ram[R_L]
    c = ram[R_Z]
    c -> ram[R_Y]
    c = ram[R_T]
    c -> ram[R_Z]
    c = ram[R_S3]
    c -> ram[R_X]
    s S_LIFT = 1
    stack -> a                      ; the day of the week into the last cell
    shift left a [w]
    shift left a [w]
    shift left a [w]
    b = a [w]
    a = c [w]
    a = 0 [x]
    goto cal_date9

.org 0xDEF
cal_date9:                          ; blank cells between (15 in binary)
    binary
    a = a + b [w]
    decimal
    c = ram[R_X]
    if c[x] != 0 goto .one
    c = 0 [w]
    p = 5
    load c 15 15
    goto cal_date10
.one:
    c = 0 [w]
    p = 4
    load c 15
    goto cal_date10

.org 0xF04
cal_date10:                         ; the point after the month (day) field, then lit
    binary
    a = a + c [w]
    decimal
    c = ram[R_X]
    p = 12
    if c[x] = 0 goto .pt
    p = 11
.pt:
    c = 0 [w]
    load c 1
    b <-> c [w]
    goto show_on

.org 0xFCE
; c = a number: c = its integer part (toward zero) as a signed BCD integer, ten's
; complement below zero; 5,000,000 (beyond every day number) for 10^7 and more.
cal_int:
    a = c [w]
    a = 0 [x]
    a = 0 [s]
    if c[xs] != 0 goto cal_int3.zero
    p = 11
.e:                                 ; p = 11 - e
    if c[x] = 0 goto cal_int2
    if p = 5 goto cal_int3.big
    p = p - 1
    c = c - 1 [x]
    jnc .e

.org 0xF15
cal_int2:
.sh:
    shift right a [w]
    p = p - 1
    if p != 13 goto .sh
    a <-> c [w]
    if a[s] != 0 goto .neg
    return
.neg:
    c = 0 - c [w]
    return

.org 0xEB9
cal_int3:
.zero:
    c = 0 [w]
    return
.big:
    c = 0 [w]
    p = 6
    load c 5
    return

.bank 0
.endif
