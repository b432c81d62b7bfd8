; Power-on, memory initialisation, messages (errors, Pr Error).
;
; Continuous memory: at power-on the signature in register 0 of the kernel block tells
; whether the RAM still holds our memory. Valid: resume with everything as it was. Not
; valid (first use, lost memory, another layout version): clear the RAM and start in the
; power-on state; the C models then show "Pr Error" until a key is pressed. The E models
; start afresh at every power-on (their RAM is empty then) and never show "Pr Error".
;
; In bank 1, entered through the bank toggles poweron and selftest_clear (TOBANK1). It calls
; only within bank 1 and leaves through block 0.

.page PG_KEYS
    TOBANK1 poweron, poweron1
    TOBANK1 selftest_clear, selftest_clear1

.bank 1
.page 4
poweron1:
    display off
    clear s
    p = 1
    load c KBLK 0
    c <-> n
    c = n
    ramaddr = c
    ram -> c
    a = c [w]
    p = 13
    load c 9 1 8 2 7 3 6 4 5 0 5 4 0 SIG_VERSION
    c = a - c [w]
    if c[w] = 0 goto warmstart
    call clearmemory
.if CONTINUOUS
    s S_T3 = 1              ; C models: report the lost memory
.endif
warmstart:
    call constants
    s S_LIFT = 1
    c = ram[R_MODE]
    p = 3
    if c[p] = 0 goto .fix
    c = c - 1 [p]
    if c[p] = 0 goto .sci
    s S_ENG = 1
.sci:
    s S_NFIX = 1
.fix:
    if s S_T3 = 0 goto .show
    goto prerror
.show:
    goto to_fin_x

; The E models clear their memory after the self-test; then the self-test display.
selftest_clear1:
    call clearmemory
    call constants
    goto to_selftest_show

; Clears every RAM register (also on continuous memory, where "clear data" does nothing),
; then writes the power-on modes and the signature. Leaves the kernel block current.
clearmemory:
    a = 0 [w]
    p = 1
.block:
    c = 0 [w]
    c = a + c [w]
    ramaddr = c
    c = 0 [w]
    c -> ram[0]
    c -> ram[1]
    c -> ram[2]
    c -> ram[3]
    c -> ram[4]
    c -> ram[5]
    c -> ram[6]
    c -> ram[7]
    c -> ram[8]
    c -> ram[9]
    c -> ram[10]
    c -> ram[11]
    c -> ram[12]
    c -> ram[13]
    c -> ram[14]
    c -> ram[15]
    a = a + 1 [p]
    c = 0 [w]
    load c RAMBLOCKS
    p = 1
    if a >= c [w] goto .cleared
    goto .block
.cleared:
    c = n
    ramaddr = c
    c = 0 [w]
    p = 1
    load c START_DIGITS
    c -> ram[R_MODE]
    p = 13
    load c 9 1 8 2 7 3 6 4 5 0 5 4 0 SIG_VERSION
    c -> ram[R_SIG]
.ifdef PRG_CR
    c = 0 [w]                       ; program memory: no register below 29 holds steps
    p = 1
    load c (PRG_CR >> 4) (PRG_CR & 15)
    ramaddr = c
    c = 0 [w]
    p = 2
    load c 13                       ; L - 16 (stepguard.asm)
    c -> ram
    c = n
    ramaddr = c
.endif
    return

; Constants the display code reads from RAM, rewritten at every power-on.
constants:
    p = 13
    load c 6 6 6 6 6 6 6 6 6 6 6 6 6 6
    c -> ram[R_K6]
    c = 0 [w]
    p = 12
    load c MK_COMMA 0 0 MK_COMMA 0 0 MK_COMMA
    c -> ram[R_TA]
    c = 0 [w]
    p = 11
    load c MK_COMMA 0 0 MK_COMMA 0 0 MK_COMMA
    c -> ram[R_TB]
    c = 0 [w]
    p = 10
    load c MK_COMMA 0 0 MK_COMMA 0 0 MK_COMMA
    c -> ram[R_TC]
    c = 0 [w]
    p = 12
    load c MK_MINUS
    c -> ram[R_D4]
    c = 0 [w]
    p = 12
    load c MK_COMMA
    c -> ram[R_D3]
    p = 13
    load c 15 15 15 15 15 15 15 15 15 15 15 15 12 15
    c -> ram[R_KF]
    return
.bank 0
