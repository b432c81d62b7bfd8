; The storage registers that hold program steps (HP-38E/C).
;
; Steps 2..99 take the registers from 29 down to L, the lowest, whose place the control
; register PRG_CR keeps in digit 2 (L - 16, byte 1's low digit; see the RAM map). Those
; registers are program memory, not storage: CLEAR ALL clears the storage registers below L
; only, and STO or RCL of a register from L up gives Error 4. A digit 0 there is memory that
; never held a program (L = 16 would be 99 steps, a program only a load can bring): it counts
; as L = 29, no register taken.

; c[1..0] = L (hexadecimal register address, 0x10..0x1D), from the control register (the
; data address is left at it).
.org 0x77D ; @gap p7
p_low:
    c = 0 [w]
    p = 1
    load c (PRG_CR >> 4) (PRG_CR & 15)
    ramaddr = c
    c = ram
    shift right c [x]
    shift right c [x]               ; c[0] = L - 16
    p = 0
    if c[p] != 0 goto .taken
    load c 13                       ; no program: L = 29
.taken:
    p = 1
    load c 1
    return

; CLEAR ALL: the storage registers below L.
.org 0x3C6 ; @gap 0
p_clregs:
    call p_low
    a = c [x]
    b = a [x]                       ; b = L
    p = 1
    load c (REGS_FIRST >> 4) (REGS_FIRST & 15)
    a = c [x]
    goto zero_range

; STO and RCL of R7 to R.9, the registers that may hold steps: Error 4 from L up. c[1..0] =
; the register; the display (a) waits in the processor's stack register y.
.org 0x15D ; @gap 0
p_sto_reg:
    s S_T3 = 0
    goto p_regchk
.org 0x129 ; @gap 0
p_rcl_reg:
    s S_T3 = 1
p_regchk:
    c <-> m                         ; m = the register
    a <-> c [w]
    c -> stack                      ; y = the display
    goto p_regck2
.org 0x674 ; @gap p6
p_regck2:
    call p_low
    a = c [x]
    c = m
    binary
    p = 1
    a = a - 1 [wp]
    if a >= c [wp] goto .ok         ; L - 1 >= the register
    decimal
    stack -> a
    c = n
    ramaddr = c
    goto err4
.ok:
    decimal
    stack -> a
    c = n
    ramaddr = c
    c = m
    if s S_T3 = 1 goto .rcl
    goto sto_reg
.rcl:
    goto rcl_reg
