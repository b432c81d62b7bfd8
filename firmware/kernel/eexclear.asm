; The end of digit entry (term), EEX and CHS, CHS of X, and the clearing functions: in
; the gaps of the f and g key pages (block 0, so that every page reaches them).

.org (PG_F << 8) + 0xA4
; term (entry.asm) after dropping the state number of a pending prefix (a[2]).
term_p:
    a = 0 [xs]
    goto term
; term, the other cases: EEX typed, or a leading zero.
term_slow:
    s S_ENTRY = 0
    if s S_EEX = 1 goto term_exponent
    b = 0 [x]
term_mantissa:
    p = 12
    if a[p] != 0 goto .scaled
    if a[m] != 0 goto .lead
    a = 0 [w]
    goto term_store
.lead:
    a = a - 1 [x]
    shift left a [m]
    if a[p] != 0 goto .scaled
    goto .lead
.scaled:
    a = a + b [x]                   ; the typed exponent
    c = 0 [w]
    c = a + c [x]
    if c[xs] = 0 goto term_store
    c = c + 1 [xs]
    jnc term_range
    if c[x] = 0 goto term_range.underflow
    goto term_store

.org (PG_F << 8) + 0x64
; The typed exponent took the number beyond the range.
term_range:
    c = c + c [xs]
    jnc term_overflow
.underflow:
    a = 0 [w]
    goto term_store
.org (PG_F << 8) + 0x95
term_overflow:
    a = 0 [m]
    a = a - 1 [m]
    c = 0 [w]
    p = 1
    load c 9 9
    a = c [x]
    goto term_store

.org (PG_F << 8) + 0x44
; term with EEX: the typed exponent from the display cells, the mantissa from R_ESAV.
term_exponent:
    shift right a [w]
    shift right a [w]
    shift right a [w]
    c = 0 [w]
    c = a + c [x]                   ; sign cell, two digits
    if c[xs] = 0 goto .positive
    c = 0 [xs]
    c = 0 - c [x]
.positive:
    a = c [x]
    b = a [x]
    c = ram[R_ESAV]
    a = c [w]
    goto term_mantissa

.org (PG_F << 8) + 0x74
; EEX: the exponent cells open with "00"; with nothing typed the mantissa is 1. On the
; financial models EEX is a shifted key: its prefix state is dropped first, so that it
; never reaches the saved mantissa's exponent digits.
deex:
    a = 0 [xs]
    if s S_ENTRY = 0 goto .one
    if s S_EEX = 1 goto done
.open:
    a <-> c [w]
    c -> ram[R_ESAV]
    a = c [w]
    p = 5
    a = 0 [wp]
    b = 0 [wp]
    c = ram[R_K6]
    b <-> c [p]
    s S_EEX = 1
    goto esync
.one:
    call estart
    c = 0 [w]
    p = 12
    load c 1
    a = c [w]
    goto .open

.org (PG_F << 8) + 0xE0
; CHS: the sign of the typed mantissa or exponent, or of X.
dchs:
    if s S_ENTRY = 0 goto chs_x
    if s S_EEX = 1 goto .exponent
    a <-> c [s]
    c = 0 - c - 1 [s]
    a <-> c [s]
    a <-> b [w]
    c = ram[R_D4]
    if b[s] = 0 goto .positive
    a = a + c [w]
    a <-> b [w]
    goto esync
.positive:
    a = a - c [w]
    a <-> b [w]
    goto esync
.exponent:
    p = 5
    a <-> c [p]
    c = 0 - c - 1 [p]
    a <-> c [p]
    goto esync

.org (PG_G << 8) + 0x44
; CHS of X (not zero): the display changes only its minus flag.
chs_x:
    s S_LIFT = 1
    c = ram[R_X]
    if c[m] = 0 goto done
    c = 0 - c - 1 [s]
    c -> ram[R_X]
    a <-> b [w]
    if c[s] = 0 goto .positive
    c = ram[R_D4]
    a = a + c [w]
    a <-> b [w]
    goto done
.positive:
    c = ram[R_D4]
    a = a - c [w]
    a <-> b [w]
    goto done

.org (PG_G << 8) + 0x74
; Zeroes the RAM registers from a[1..0] up to (not including) b[1..0].
zero_range:
    binary
.loop:
    c = 0 [w]
    c = a + c [x]
    ramaddr = c
    c = 0 [w]
    c -> ram
    a = a + 1 [x]
    if a >= b [x] goto .end
    goto .loop
.end:
    decimal
    c = n
    ramaddr = c
    return


.org (PG_G << 8) + 0xA4
f_clrstk:
    display off
    s S_ENTRY = 0
    c = 0 [w]
    c -> ram[R_X]
    c -> ram[R_Y]
    c -> ram[R_Z]
    c -> ram[R_T]
    goto fin_x
f_clrreg:
    display off
    TERMX
    call clear_regs
    goto fin_x
f_clrsig:
    display off
    TERMX
.if STAT_END > STAT_FIRST
    RANGE STAT_FIRST, STAT_END
    call zero_range
.endif
    goto fin_x
.org (PG_G << 8) + 0xE0
; The storage registers (one or two ranges).
clear_regs:
.ifdef PRG_CR
    goto p_clregs                   ; those below the program's (stepguard.asm)
.else
    RANGE REGS_FIRST, REGS_END
.if REGS2_END > REGS2_FIRST
    call zero_range
    RANGE REGS2_FIRST, REGS2_END
.endif
    goto zero_range
.endif

.org (PG_PT << 8) + 0xD4
; The end of every digit-entry key: X in RAM becomes the number typed so far, and entry
; stays open. In the usual case (no exponent typed, a first digit that is not 0) the
; typed number in a is already the packed number: a[2..1] are 0 and a[0] is its exponent.
; Otherwise term works it out from a copy kept in m; p, which term moves, is then found
; again as the first blank cell (masks of cells 11..3 are 0, 1, 3 or blank 6). Entered by
; jump; ends at done.
esync:
    a <-> c [w]
    a = c [w]
    if s S_EEX = 1 goto .keep
    rotate left a
    rotate left a
    rotate left a
    rotate left a                   ; the first digit in a[2]
    if a[xs] != 0 goto .usual
.keep:
    a = c [w]
    c <-> m
    call term
    s S_ENTRY = 1
    c = m
    a = c [w]
    if s S_EEX = 0 goto .cell
    goto done                       ; the exponent digits do not use p
.cell:
    a <-> b [w]
    c = ram[R_K6]
    p = 11
.scan:
    if a >= c [p] goto .found
    p = p - 1
    if p != 2 goto .scan
.found:
    a <-> b [w]
    goto done
.usual:
    a = c [w]
    c -> ram[R_X]
    goto done
