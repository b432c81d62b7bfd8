; HP-33C firmware: top file of the model (see firmware/README.md).
; RAM: R0..R7 in registers 0..7; program steps in 9..15; the kernel in 16..31.
.equ KBLK = 1
.equ RAMBLOCKS = 2
.equ CONTINUOUS = 1
.include "models/hp33.asm"
