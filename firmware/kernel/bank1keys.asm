; The shared way from bank 0 into the bank-1 keys (statistics, Δ%).
;
; A key's stub in bank 0 (B1KEY, defs.asm) loads the offset of the key's entry in the
; selector table (bank 1, page PG_B1KEYS) into c[2..1] and goes to bank1key, which turns the
; display off, closes digit entry and jumps through the table into bank 1. The key routine
; then starts with an empty return stack and X in RAM. The offset waits in the processor's
; stack register y while term_p runs.
;
; Bank 1, page PG_B1KEYS (14) belongs to the statistics: its selector table lies at
; SEL_STATS and SEL_CONV, and the toggle's twin words at 0xEFD-0xEFE.
; The model's top file sets HAS_UNITS (units and temperatures) and HAS_NFACT (integer n!)
; where its keyboard has them (convert.asm).
.ifndef HAS_UNITS
.equ HAS_UNITS = 0
.endif
.ifndef HAS_NFACT
.equ HAS_NFACT = 0
.endif

.equ PG_B1KEYS = 14
.equ SEL_STATS = 0xEC0          ; nine entries of up to two words
.equ SEL_CONV = 0xED2           ; the entry of Δ% (two words)

.org (PG_RCL << 8) + 0xB9
bank1key:
    display off
    c -> stack
    TERMX
    stack -> a
    goto bank1key_t

; The bank toggle: the word after it in bank 1 jumps by a[2..1] within page 14 (the toggle
; after that, never executed, brings the self-test's checksum run back to bank 0).
.org (PG_B1KEYS << 8) + 0xFC
bank1key_t:
    toggle bank
.bank 1
.org bank1key_t + 1
    jump a
.targets sel.dpct
.if !HAS_FIN
.targets sel.atan, sel.asc
.endif
.if STAT_END > STAT_FIRST
.targets sel.splus, sel.sminus, sel.mean, sel.sdev, sel.lr, sel.yhat, sel.xhat, sel.r
.if HAS_FIN && HAS_G
.targets sel.xw
.endif
.endif
.if HAS_FIN
.targets sel.finsto, sel.fincalc, sel.f12x, sel.f12div, sel.frnd, sel.famort
.if HAS_G
.targets sel.fdays, sel.fdate
.endif
.endif
    toggle bank
.bank 0
