; HP-37E firmware: top file of the model (see firmware/README.md).
; RAM: n, i, PV, PMT, FV in registers 0..4; R0..R6 in 9..15 (the statistics use R1..R6); the kernel in 32..47.
.equ KBLK = 2
.equ RAMBLOCKS = 3
.equ CONTINUOUS = 0
.equ START_DIGITS = 2
.equ MAXSCI = 9
.equ REG0 = 9
.equ REG1 = 10
.equ REG2 = 11
.equ REG3 = 12
.equ REG4 = 13
.equ REG5 = 14
.equ REG6 = 15
.equ REG7 = -1
.equ REG8 = -1
.equ REG9 = -1
.equ PREG0 = -1
.equ PREG1 = -1
.equ PREG2 = -1
.equ PREG3 = -1
.equ PREG4 = -1
.equ PREG5 = -1
.equ PREG6 = -1
.equ PREG7 = -1
.equ PREG8 = -1
.equ PREG9 = -1
.equ STOA_LIMIT = 7
.equ HAS_POINTREG = 0
.equ HAS_FIN = 1
.equ HAS_STOF = 0
.equ HAS_G = 0
.equ HAS_H = 0
.equ HAS_FIXKEYS = 1
.equ FIN0 = 0
.equ FIN1 = 1
.equ FIN2 = 2
.equ FIN3 = 3
.equ FIN4 = 4
.equ REGS_FIRST = 9
.equ REGS_END = 16
.equ REGS2_FIRST = 0
.equ REGS2_END = 0
.equ STAT_FIRST = 10
.equ STAT_END = 16
.equ FIN_FIRST = 0
.equ FIN_END = 5
.equ REGERR = 4

.equ HAS_NFACT = 1

.include "kernel/kernel.asm"

; ---- Main page: the keys that differ between models (notyet: a later stage) ----
    MAINKEY 0, fin_key0
    MAINKEY 1, fin_key1
    MAINKEY 2, fin_key2
    MAINKEY 3, fin_key3
    MAINKEY 4, fin_key4
    MAINKEY 10, k_sto
    MAINKEY 11, k_rcl
    MAINKEY 12, f_percent
    MAINKEY 13, st_splus
    MAINKEY 14, k_f
    MAINNEAR 22, f_swap
    MAINKEY 63, f_rolldown

; ---- f ----
    SHIFTKEY PG_F, 0, fin_12x
    SHIFTKEY PG_F, 1, fin_12div
    SHIFTKEY PG_F, 2, fin_amortize
    SHIFTKEY PG_F, 3, fin_int
    SHIFTKEY PG_F, 4, f_clrfin
    SHIFTKEY PG_F, 10, f_pow
    SHIFTKEY PG_F, 11, f_exp
    SHIFTKEY PG_F, 12, f_dpercent
    SHIFTKEY PG_F, 13, st_sminus
    SHIFTKEY PG_F, 14, cancelprefix
    SHIFTKEY PG_F, 20, f_lastx
    SHIFTKEY PG_F, 21, deex
    SHIFTKEY PG_F, 22, f_clrsig
    SHIFTKEY PG_F, 23, f_clrall
    SHIFTKEY PG_F, 30, f_sqrt
    SHIFTKEY PG_F, 31, fix_key7
    SHIFTKEY PG_F, 32, fix_key8
    SHIFTKEY PG_F, 33, fix_key9
    SHIFTKEY PG_F, 40, f_ln
    SHIFTKEY PG_F, 41, fix_key4
    SHIFTKEY PG_F, 42, fix_key5
    SHIFTKEY PG_F, 43, fix_key6
    SHIFTKEY PG_F, 50, f_pctotal
    SHIFTKEY PG_F, 51, st_xhat
    SHIFTKEY PG_F, 52, st_yhat
    SHIFTKEY PG_F, 53, to_fact
    SHIFTKEY PG_F, 60, f_inverse
    SHIFTKEY PG_F, 61, st_mean
    SHIFTKEY PG_F, 62, st_sdev
    SHIFTKEY PG_F, 63, f_frac

