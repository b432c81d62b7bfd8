; HP-32E firmware: top file of the model (see firmware/README.md).
; RAM: R0..R8 in registers 0..8, R.0..R.5 in 9..14 (the statistics use R.0..R.5); the kernel in 16..31.
.equ KBLK = 1
.equ RAMBLOCKS = 2
.equ CONTINUOUS = 0
.equ START_DIGITS = 4
.equ MAXSCI = 9
.equ REG0 = 0
.equ REG1 = 1
.equ REG2 = 2
.equ REG3 = 3
.equ REG4 = 4
.equ REG5 = 5
.equ REG6 = 6
.equ REG7 = 7
.equ REG8 = 8
.equ REG9 = -1
.equ PREG0 = 9
.equ PREG1 = 10
.equ PREG2 = 11
.equ PREG3 = 12
.equ PREG4 = 13
.equ PREG5 = 14
.equ PREG6 = -1
.equ PREG7 = -1
.equ PREG8 = -1
.equ PREG9 = -1
.equ STOA_LIMIT = 9
.equ HAS_POINTREG = 1
.equ HAS_FIN = 0
.equ HAS_STOF = 0
.equ HAS_G = 1
.equ HAS_H = 0
.equ HAS_FIXKEYS = 0
.equ REGS_FIRST = 0
.equ REGS_END = 15
.equ REGS2_FIRST = 0
.equ REGS2_END = 0
.equ STAT_FIRST = 9
.equ STAT_END = 15
.equ FIN_FIRST = 0
.equ FIN_END = 0
.equ REGERR = 3

.equ HAS_UNITS = 1
.equ HAS_NFACT = 1

.include "kernel/kernel.asm"

; ---- Main page: the keys that differ between models (notyet: a later stage) ----
    MAINKEY 0, f_sqrt
    MAINKEY 1, f_pow
    MAINKEY 2, f_inverse
    MAINKEY 3, k_f
    MAINKEY 4, k_g
    MAINNEAR 10, f_swap
    MAINKEY 11, f_rolldown
    MAINKEY 12, k_sto
    MAINKEY 13, k_rcl
    MAINKEY 14, st_splus
    MAINKEY 22, deex
    MAINKEY 63, f_percent

; ---- f ----
    SHIFTKEY PG_F, 0, f_clrsig
    SHIFTKEY PG_F, 1, f_clrreg
    SHIFTKEY PG_F, 2, f_clrstk
    SHIFTKEY PG_F, 3, cancelprefix
    SHIFTKEY PG_F, 4, k_g
    SHIFTKEY PG_F, 10, notyet
    SHIFTKEY PG_F, 11, st_yhat
    SHIFTKEY PG_F, 12, st_lr
    SHIFTKEY PG_F, 13, st_mean
    SHIFTKEY PG_F, 14, st_sminus
    SHIFTKEY PG_F, 20, cancelprefix
    SHIFTKEY PG_F, 21, k_fix
    SHIFTKEY PG_F, 22, k_sci
    SHIFTKEY PG_F, 23, k_eng
    SHIFTKEY PG_F, 30, to_in
    SHIFTKEY PG_F, 31, f_sin
    SHIFTKEY PG_F, 32, f_cos
    SHIFTKEY PG_F, 33, f_tan
    SHIFTKEY PG_F, 40, to_degf
    SHIFTKEY PG_F, 41, notyet
    SHIFTKEY PG_F, 42, to_rad
    SHIFTKEY PG_F, 43, to_hms
    SHIFTKEY PG_F, 50, to_lbm
    SHIFTKEY PG_F, 51, notyet
    SHIFTKEY PG_F, 52, notyet
    SHIFTKEY PG_F, 53, notyet
    SHIFTKEY PG_F, 60, to_gal
    SHIFTKEY PG_F, 61, f_ln
    SHIFTKEY PG_F, 62, f_log
    SHIFTKEY PG_F, 63, cancelprefix

; ---- g ----
    SHIFTKEY PG_G, 0, f_square
    SHIFTKEY PG_G, 1, f_pi
    SHIFTKEY PG_G, 2, f_lastx
    SHIFTKEY PG_G, 3, k_f
    SHIFTKEY PG_G, 4, cancelprefix
    SHIFTKEY PG_G, 10, notyet
    SHIFTKEY PG_G, 11, st_xhat
    SHIFTKEY PG_G, 12, st_r
    SHIFTKEY PG_G, 13, st_sdev
    SHIFTKEY PG_G, 14, to_fact
    SHIFTKEY PG_G, 20, f_mant
    SHIFTKEY PG_G, 21, f_rad
    SHIFTKEY PG_G, 22, f_grd
    SHIFTKEY PG_G, 23, f_deg
    SHIFTKEY PG_G, 30, to_mm
    SHIFTKEY PG_G, 31, f_asin
    SHIFTKEY PG_G, 32, f_acos
    SHIFTKEY PG_G, 33, f_atan
    SHIFTKEY PG_G, 40, to_degc
    SHIFTKEY PG_G, 41, notyet
    SHIFTKEY PG_G, 42, to_deg
    SHIFTKEY PG_G, 43, to_h
    SHIFTKEY PG_G, 50, to_kg
    SHIFTKEY PG_G, 51, notyet
    SHIFTKEY PG_G, 52, notyet
    SHIFTKEY PG_G, 53, notyet
    SHIFTKEY PG_G, 60, to_ltr
    SHIFTKEY PG_G, 61, f_exp
    SHIFTKEY PG_G, 62, f_exp10
    SHIFTKEY PG_G, 63, f_dpercent

