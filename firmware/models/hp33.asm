; The HP-33E and HP-33C share everything but continuous memory: their top files set
; CONTINUOUS and include this file.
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
.equ STOA_LIMIT = 8
.equ HAS_POINTREG = 0
.equ HAS_FIN = 0
.equ HAS_STOF = 0
.equ HAS_G = 1
.equ HAS_H = 0
.equ HAS_FIXKEYS = 0
.equ REGS_FIRST = 0
.equ REGS_END = 8
.equ REGS2_FIRST = 0
.equ REGS2_END = 0
.equ STAT_FIRST = 2
.equ STAT_END = 8
.equ FIN_FIRST = 0
.equ FIN_END = 0
.equ REGERR = 3
.equ HAS_PRGMSWITCH = 1

.include "kernel/kernel.asm"

; ---- Main page: the keys that differ between models (notyet: a later stage) ----
    MAINKEY 0, notyet
    MAINKEY 1, notyet
    MAINKEY 2, notyet
    MAINKEY 3, k_f
    MAINKEY 4, k_g
    MAINNEAR 10, f_swap
    MAINKEY 11, f_rolldown
    MAINKEY 12, k_sto
    MAINKEY 13, k_rcl
    MAINKEY 14, st_splus
    MAINKEY 22, deex
    MAINKEY 63, notyet

; ---- f ----
    SHIFTKEY PG_F, 0, k_fix
    SHIFTKEY PG_F, 1, k_sci
    SHIFTKEY PG_F, 2, k_eng
    SHIFTKEY PG_F, 3, cancelprefix
    SHIFTKEY PG_F, 4, k_g
    SHIFTKEY PG_F, 10, st_xhat
    SHIFTKEY PG_F, 11, st_yhat
    SHIFTKEY PG_F, 12, st_r
    SHIFTKEY PG_F, 13, st_lr
    SHIFTKEY PG_F, 14, st_sminus
    SHIFTKEY PG_F, 20, cancelprefix
    SHIFTKEY PG_F, 21, prg_top
    SHIFTKEY PG_F, 22, f_clrreg
    SHIFTKEY PG_F, 23, f_clrstk
    SHIFTKEY PG_F, 30, notyet
    SHIFTKEY PG_F, 31, f_sin
    SHIFTKEY PG_F, 32, f_cos
    SHIFTKEY PG_F, 33, f_tan
    SHIFTKEY PG_F, 40, notyet
    SHIFTKEY PG_F, 41, notyet
    SHIFTKEY PG_F, 42, to_rad
    SHIFTKEY PG_F, 43, to_hms
    SHIFTKEY PG_F, 50, notyet
    SHIFTKEY PG_F, 51, f_ln
    SHIFTKEY PG_F, 52, f_log
    SHIFTKEY PG_F, 53, f_pow
    SHIFTKEY PG_F, 60, notyet
    SHIFTKEY PG_F, 61, f_sqrt
    SHIFTKEY PG_F, 62, f_lastx
    SHIFTKEY PG_F, 63, notyet

; ---- g ----
    SHIFTKEY PG_G, 0, notyet
    SHIFTKEY PG_G, 1, prg_top
    SHIFTKEY PG_G, 2, notyet
    SHIFTKEY PG_G, 3, k_f
    SHIFTKEY PG_G, 4, cancelprefix
    SHIFTKEY PG_G, 10, f_deg
    SHIFTKEY PG_G, 11, f_rad
    SHIFTKEY PG_G, 12, f_grd
    SHIFTKEY PG_G, 13, st_mean
    SHIFTKEY PG_G, 14, st_sdev
    SHIFTKEY PG_G, 20, f_mant
    SHIFTKEY PG_G, 21, f_int
    SHIFTKEY PG_G, 22, f_frac
    SHIFTKEY PG_G, 23, f_abs
    SHIFTKEY PG_G, 30, notyet
    SHIFTKEY PG_G, 31, notyet
    SHIFTKEY PG_G, 32, notyet
    SHIFTKEY PG_G, 33, notyet
    SHIFTKEY PG_G, 40, notyet
    SHIFTKEY PG_G, 41, notyet
    SHIFTKEY PG_G, 42, to_deg
    SHIFTKEY PG_G, 43, to_h
    SHIFTKEY PG_G, 50, notyet
    SHIFTKEY PG_G, 51, f_exp
    SHIFTKEY PG_G, 52, f_exp10
    SHIFTKEY PG_G, 53, f_inverse
    SHIFTKEY PG_G, 60, notyet
    SHIFTKEY PG_G, 61, f_square
    SHIFTKEY PG_G, 62, f_pi
    SHIFTKEY PG_G, 63, f_percent

