; The financial keys of the HP-37E and HP-38: n, i, PV, PMT, FV, 12×, 12÷, RND, INT and AMORT.
;
; A financial key stores X in its register, or computes that register when it follows
; another financial key (one that stored or computed): each one ends with S_FINKEY set on
; its way to the display, where show_on leaves a[0] = 1 for the next key (every other
; display leaves a[0] = 0, and a[0] is not part of the prefix state). A key pressed while
; digits are being typed always stores. 12× and 12÷ count as storing n and i.
;
; The routines but INT run in bank 1 (entered through bank1key and the selector entries at
; SEL_FIN) and call the far-call stubs and their own leaves; INT runs in bank 0. The financial registers are RAM
; registers 0..4 (FIN_FIRST = 0): the register of a key is its number.

.if HAS_FIN
.assert FIN_FIRST == 0 && FIN1 == 1 && FIN2 == 2 && FIN3 == 3 && FIN4 == 4, "financial registers at 0..4"

.equ SEL_FIN = 0xED4            ; bank 1, page 14, after the statistics' selector table

; ---- Bank 0: the ways in (page 13) -------------------------------------------------------
.org (PG_SCI << 8) + 0xCA
; c[0] = the key's register. Digits typed, or the key before was no financial key: store.
fin_key:
    if s S_ENTRY = 1 goto .store
    p = 0
    if a[p] != 0 goto .calc
    goto .store
.calc:
    p = 2
    load c ((sel.fincalc >> 4) & 15) (sel.fincalc & 15)
    goto bank1key
.store:
    p = 2
    load c ((sel.finsto >> 4) & 15) (sel.finsto & 15)
    goto bank1key
    B1KEY fin_12x, sel.f12x
    B1KEY fin_12div, sel.f12div
    B1KEY fin_rnd, sel.frnd
    B1KEY fin_amortize, sel.famort

; ---- Bank 1: the selector entries ----------------------------------------------------------
.bank 1
.org SEL_FIN
sel.finsto: goto fin_sto
sel.fincalc: goto fin_calc
sel.f12x: goto fin_times12
sel.f12div: goto fin_div12
sel.frnd: goto fin_round
sel.famort: goto fin_amort

.page 10
; a[0] = the register: X goes there and stays shown.
fin_sto:
    c = 0 [w]
    p = 0
    a <-> c [p]
    c <-> m
    c = ram[R_X]
    c <-> m
; c = a register's address, m = the number: it goes there, and X is shown.
fin_put:
    ramaddr = c
    c = m
    c -> ram
    c = n
    ramaddr = c
; The end of every key that stores or computes a financial register: X shown, stack lift
; enabled, the next financial key computes.
fin_shown:
    s S_LIFT = 1
    s S_FINKEY = 1
    goto to_fin_x

; A financial key pressed right after another: computes its register (a[0]).
fin_calc:
    goto fin_shown

; 12×: x × 12 replaces X and goes to n. 12÷: x ÷ 12 replaces X and goes to i.
fin_times12:
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 1 2
    p = 0
    load c 1
    b <-> c [w]
    call xfmul
    c -> ram[R_X]
    c <-> m
    c = 0 [w]                       ; n
    goto fin_put
fin_div12:
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 1 2
    p = 0
    load c 1
    b <-> c [w]
    call xfdiv
    c -> ram[R_X]
    c <-> m
    c = 0 [w]
    p = 0
    load c 1                        ; i
    goto fin_put

; c[x] = n + 1, n the display digits (digit 1 of the mode register).
fin_digits:
    c = ram[R_MODE]
    shift right c [x]
    c = 0 [xs]
    p = 1
    c = 0 [p]
    c = c + 1 [x]
    return

; RND: X rounded to the digits the display shows: FIX n keeps n decimals (at most ten
; digits); SCI and ENG n, and a number FIX shows in SCI, keep n + 1 digits. LAST X keeps x.
fin_round:
    c = ram[R_X]
    c -> ram[R_L]
    a = c [w]
    call fin_rounded
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x
; a = c = a number: c = it rounded to the display (fin_digits below it).
fin_rounded:
    if c[m] = 0 goto .keep
    call fin_digits                 ; c[x] = n + 1
    if s S_NFIX = 1 goto .digits
    if a[xs] != 0 goto .fix
    p = 1
    if a[p] != 0 goto .sci          ; ten or more integer digits: shown in SCI
.fix:
    c = a + c [x]                   ; t = e + n + 1 digits shown
    if c[xs] != 0 goto .sci         ; nothing significant: shown in SCI
    if c[x] != 0 goto .digits
    c = 0 [w]                       ; t = 0: the first digit rounds up to a unit of the
    p = 12                          ; last decimal, or the number is shown in SCI
    load c 5
    p = 12
    if a >= c [p] goto .none
.sci:
    call fin_digits
    goto .digits
.none:
    c = 0 [w]
.digits:
    p = 1
    if c[p] != 0 goto .all          ; t >= 10: every digit is kept
    p = 12
.count:                             ; p = 12 - t: the first digit dropped
    if c[x] = 0 goto .cut
    p = p - 1
    c = c - 1 [x]
    jnc .count
.cut:
    b = a [w]
    c = 0 [w]
    load c 5
    p = p + 1
    a = a + c [m]
    jnc .nocarry
    c = b [w]                       ; 9.9... rounds up to 1 at the next power of ten
    c = c + 1 [x]
    if c[xs] = 0 goto .one
    if b[xs] = 0 goto .big          ; 9.9...E99 stays as it is
.one:
    c = 0 [m]
    p = 12
    load c 1
    goto .keep
.big:
    c = b [w]
    goto .keep
.nocarry:
    a = 0 [wp]
    c = b [w]
    a = c [x]
    a <-> c [w]
    if c[m] != 0 goto .keep
    c = 0 [w]
    return
.all:
    a <-> c [w]
.keep:
    return

; ---- page 9
.page 9
; AMORT: x payments of PMT (x a whole number 1..999, Error 3 otherwise) amortize PV at i
; percent a period. Each payment's interest is −PV i / 100 rounded to the display, the rest
; of the payment (PMT − interest) is principal and goes to PV. X = the interest of the x
; payments, Y = their principal (PV after − PV before), Z = x; T = y; LAST X = x. PV holds
; the balance after them and n grows by x. With BEGIN and n = 0 the first payment carries
; no interest. R_S3 sums the interest, R_ESAV counts the payments, X holds each interest
; and Y the balance before while the payments run.
fin_amort:
    c = ram[R_X]
    if c[s] != 0 goto .bad
    if c[m] = 0 goto .bad
    if c[xs] != 0 goto .bad
    a = c [w]
    p = 1
    if c[p] != 0 goto .bad
    p = 11
.e:                                 ; p = 11 - e: the fraction's first digit
    if c[x] = 0 goto .frac
    if p = 9 goto .bad              ; x >= 1000
    p = p - 1
    c = c - 1 [x]
    jnc .e
.frac:
    a = 0 [x]
    if a[wp] != 0 goto .bad
.sh:                                ; x as a count in a[x]
    shift right a [w]
    p = p - 1
    if p != 13 goto .sh
    a <-> c [w]
    c -> ram[R_ESAV]
    c = ram[R_Y]
    c -> ram[R_T]
    c = ram[R_X]
    c -> ram[R_Z]
    c -> ram[R_L]
    c = 0 [w]
    c -> ram[R_S3]
    p = 0
    load c 2
    call fin_rda                    ; PV
    a <-> c [w]
    c -> ram[R_Y]
    s 3 = 0
    if s 3 = 1 goto .period         ; END (the runner sets bit 3 while the switch is right)
    c = 0 [w]
    call fin_rda                    ; n
    if a[m] != 0 goto .period
    c = 0 [w]
    goto .interest
.bad:
    goto err3
.period:
    c = 0 [w]
    p = 0
    load c 1
    call fin_rda                    ; i
    b = a [w]
    c = 0 [w]
    p = 0
    load c 2
    call fin_rda                    ; PV
    call xfmul
    if c[m] = 0 goto .interest
    c = c - 1 [x]
    c = c - 1 [x]
    c = 0 - c - 1 [s]
    a = c [w]
    call fin_rounded                ; −PV i / 100, rounded
.interest:
    c -> ram[R_X]
    b <-> c [w]
    c = ram[R_S3]
    a = c [w]
    call xfadd
    c -> ram[R_S3]
    c = ram[R_X]
    if c[m] = 0 goto .negated
    c = 0 - c - 1 [s]
.negated:
    b <-> c [w]
    c = 0 [w]
    p = 0
    load c 3
    call fin_rda                    ; PMT
    call xfadd                      ; the principal
    b <-> c [w]
    c = 0 [w]
    p = 0
    load c 2
    call fin_rda
    call xfadd                      ; the balance
    c <-> m
    c = 0 [w]
    p = 0
    load c 2
    call fin_wr
    c = ram[R_ESAV]
    c = c - 1 [x]
    c -> ram[R_ESAV]
    if c[x] != 0 goto .period
    c = ram[R_Y]
    if c[m] = 0 goto .before
    c = 0 - c - 1 [s]
.before:
    b <-> c [w]
    c = 0 [w]
    p = 0
    load c 2
    call fin_rda
    call xfadd                      ; PV after − PV before
    c -> ram[R_Y]
    c = ram[R_Z]
    b <-> c [w]
    c = 0 [w]
    call fin_rda                    ; n
    call xfadd
    c <-> m
    c = 0 [w]
    call fin_wr
    c = ram[R_S3]
    c -> ram[R_X]
    s S_LIFT = 1
    goto to_fin_x

; c = a register's address: a = the register (the kernel block is current again).
fin_rda:
    ramaddr = c
    ram -> c
    a = c [w]
    c = n
    ramaddr = c
    return
; c = a register's address, m = a number: it goes there.
fin_wr:
    ramaddr = c
    c = m
    c -> ram
    c = n
    ramaddr = c
    return

.bank 0
; ---- INT (bank 0: it needs nothing of bank 1), in the gaps of pages 9, 10, 11 and 14
; INT: simple interest on PV at i percent a year over n days: X = the interest on the
; 360-day basis, Y = −PV, Z = the interest on the 365-day basis (each of the sign of −PV).
; The stack lifts by the three, as for three numbers keyed in: T = x (Y when stack lift is
; disabled). k = n i is rounded (exact for whole days and rates of up to six digits);
; −PV k is kept to thirteen digits and divided by 36000 and 36500 with one rounding each.
.org 0xED0
fin_int:
    display off
    TERMX
    c = ram[R_Y]
    if s S_LIFT = 0 goto .t
    c = ram[R_X]
.t:
    c -> ram[R_T]
    c = 0 [w]
    ramaddr = c
    ram -> c                        ; n
    a = c [w]
    c = 0 [w]
    p = 0
    load c 1
    ramaddr = c
    ram -> c                        ; i
    b <-> c [w]
    c = 0 [w]
    p = 0
    load c 2
    ramaddr = c
    ram -> c                        ; PV
    goto fin_int2
.org 0xABB
fin_int2:
    c <-> m
    c = n
    ramaddr = c
    c = m
    if c[m] = 0 goto .sign
    c = 0 - c - 1 [s]
.sign:
    c -> ram[R_Y]
    call fmul                       ; k = n i
    a = c [w]
    c = ram[R_Y]
    b <-> c [w]
    s S_RAW = 1
    call fmul                       ; −PV k: a = thirteen digits, c[x] = exponent, S_T1 = sign
    s S_RAW = 0
    goto fin_int3
.org 0xA55
fin_int3:
    if c[m] != 0 goto .some
    c -> ram[R_Z]
    c -> ram[R_X]
    goto .shown
.some:
    c -> ram[R_ESAV]
    a <-> c [w]
    c -> ram[R_S3]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 6 5
    b <-> c [w]
    call fin_quot
    call pack
    c -> ram[R_Z]
    goto fin_int4
.shown:
    s S_LIFT = 1
    goto fin_x
.org 0xBE2
fin_int4:
    c = ram[R_S3]
    a = c [w]
    c = 0 [w]
    p = 12
    load c 3 6
    b <-> c [w]
    call fin_quot
    call pack
    c -> ram[R_X]
    goto fin_int3.shown

.org 0x9E2
; a = thirteen digits of a dividend (lead at 12), b = a divisor's digits (lead at 12, the
; rest 0): a = the first eleven digits of the quotient (lead at 12, truncated: pack rounds
; them correctly), c[x] = the dividend's exponent (R_ESAV) − 4, less 1 when the quotient's
; lead comes a digit later.
fin_quot:
    c = ram[R_ESAV]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    c = c - 1 [x]
    if a >= b [w] goto .go
    shift left a [w]
    c = c - 1 [x]
.go:
    c <-> m
    c = 0 [w]
    p = 12
.sub:
    a = a - b [w]
    jnc .count
    a = a + b [w]
    shift left a [w]
    p = p - 1
    if p != 1 goto .sub
    a <-> c [w]
    c = m
    return
.count:
    c = c + 1 [p]
    jnc .sub


.endif
