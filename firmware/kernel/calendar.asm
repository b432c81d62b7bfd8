; The HP-38's date arithmetic: ΔDAYS (DATE is still to come).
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

.bank 1
.org SEL_FIN + 14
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
; c = a date: c = its day number N (BCD) and a = YYYYMMDD; c = 0 for an improper date.
; Uses a, b, c, m and two levels of the processor's stack; calls cal_q4.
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
    a <-> c [w]
    c -> stack
    c = m                           ; 365 y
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
    a = a + c [w]
    b = a [w]
    c = m
    call cal_q4                     ; + ⌊y/4⌋
    a = a + b [w]
    b = a [w]
    c = m
    shift right c [w]
    shift right c [w]
    a <-> b [w]
    a = a - c [w]                   ; − ⌊y/100⌋
    b = a [w]
    call cal_q4                     ; + ⌊y/400⌋
    a = a + b [w]
    b = a [w]
    stack -> a
    a = a + b [w]                   ; + the months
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

.org 0xBAD
; ΔDAYS: date1 in Y, date2 in X: X = the days from date1 to date2, Y = the days on the
; 30/360 basis (a 31st counts as the 30th; the 31st of date2 so only when date1 is the 30th
; or 31st). LAST X = date2; Z and T stay. Error 8 for an improper date.
cal_ddays:
    c = ram[R_X]
    c -> ram[R_L]
    call cal_day
    if c[w] = 0 goto .bad
    c -> ram[R_X]                   ; N2 (date2 is in LAST X)
    a <-> c [w]
    c -> ram[R_ESAV]
    c = ram[R_Y]
    call cal_day
    if c[w] = 0 goto .bad2
    a <-> c [w]
    c -> ram[R_S3]
    c = ram[R_X]
    a <-> c [w]
    c = a - c [w]                   ; N2 − N1
    call cal_float
    c -> ram[R_X]
    s S_T2 = 1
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
.bad2:
    c = ram[R_L]
    c -> ram[R_X]
.bad:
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

.bank 0
.endif
