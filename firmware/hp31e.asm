; HP-31E firmware: top file of the model (see firmware/README.md).
; RAM: R0..R3 in registers 0..3; the kernel in 16..31.
.equ KBLK = 1
.equ RAMBLOCKS = 2
.equ CONTINUOUS = 0
.equ START_DIGITS = 4
.equ MAXSCI = 9
.equ REG0 = 0
.equ REG1 = 1
.equ REG2 = 2
.equ REG3 = 3
.equ REG4 = -1
.equ REG5 = -1
.equ REG6 = -1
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
.equ STOA_LIMIT = 4
.equ HAS_POINTREG = 0
.equ HAS_FIN = 0
.equ HAS_STOF = 0
.equ HAS_G = 0
.equ HAS_H = 0
.equ HAS_FIXKEYS = 0
.equ REGS_FIRST = 0
.equ REGS_END = 4
.equ REGS2_FIRST = 0
.equ REGS2_END = 0
.equ STAT_FIRST = 0
.equ STAT_END = 0
.equ FIN_FIRST = 0
.equ FIN_END = 0
.equ REGERR = 3

.equ HAS_UNITS = 1

.include "kernel/kernel.asm"

; ---- Main page: the keys that differ between models (notyet: a later stage) ----
    MAINKEY 0, f_sqrt
    MAINKEY 1, f_pow
    MAINKEY 2, f_inverse
    MAINKEY 3, f_ln
    MAINKEY 4, f_log
    MAINNEAR 10, f_swap
    MAINKEY 11, f_rolldown
    MAINKEY 12, k_sto
    MAINKEY 13, k_rcl
    MAINKEY 14, k_f
    MAINKEY 22, deex
    MAINKEY 63, f_percent

; ---- f ----
    SHIFTKEY PG_F, 0, f_square
    SHIFTKEY PG_F, 1, f_pi
    SHIFTKEY PG_F, 2, to_rad
    SHIFTKEY PG_F, 3, f_exp
    SHIFTKEY PG_F, 4, f_exp10
    SHIFTKEY PG_F, 10, notyet
    SHIFTKEY PG_F, 11, notyet
    SHIFTKEY PG_F, 12, to_hms
    SHIFTKEY PG_F, 13, to_h
    SHIFTKEY PG_F, 14, cancelprefix
    SHIFTKEY PG_F, 20, f_clrall
    SHIFTKEY PG_F, 21, k_fix
    SHIFTKEY PG_F, 22, k_sci
    SHIFTKEY PG_F, 23, k_eng
    SHIFTKEY PG_F, 30, to_mm
    SHIFTKEY PG_F, 31, f_sin
    SHIFTKEY PG_F, 32, f_cos
    SHIFTKEY PG_F, 33, f_tan
    SHIFTKEY PG_F, 40, to_in
    SHIFTKEY PG_F, 41, f_asin
    SHIFTKEY PG_F, 42, f_acos
    SHIFTKEY PG_F, 43, f_atan
    SHIFTKEY PG_F, 50, to_kg
    SHIFTKEY PG_F, 51, f_deg
    SHIFTKEY PG_F, 52, f_rad
    SHIFTKEY PG_F, 53, f_grd
    SHIFTKEY PG_F, 60, to_lbm
    SHIFTKEY PG_F, 61, to_degc
    SHIFTKEY PG_F, 62, to_degf
    SHIFTKEY PG_F, 63, to_deg

