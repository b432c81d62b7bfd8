; HP-38E firmware: top file of the model (see firmware/README.md).
; RAM: n, i, PV, PMT, FV in registers 0..4; R0..R9 in 9..18, R.0..R.9 in 19..28 (R.9 first to become program steps); steps from 29 down; the control register in 8 (HP-38E) or 30 (HP-38C); the kernel in 32..47.
.equ KBLK = 2
.equ RAMBLOCKS = 3
.equ CONTINUOUS = 0
.include "models/hp38.asm"
