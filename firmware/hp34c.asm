; HP-34C firmware: top file of the model.

.equ KBLK = 3                   ; kernel block: registers 48..63
.equ RAMBLOCKS = 4
.equ CONTINUOUS = 1
.equ START_DIGITS = 4
.equ MAXSCI = 7
; R0..R9 in registers 1..10, R.0..R.9 in 11..20 (R.9 first to become program lines),
; program lines in 30 down to 21, the end mark in 31, the program pointer in 47, I in 32.
.equ REG0 = 1
.equ REG1 = 2
.equ REG2 = 3
.equ REG3 = 4
.equ REG4 = 5
.equ REG5 = 6
.equ REG6 = 7
.equ REG7 = 8
.equ REG8 = 9
.equ REG9 = 10
.equ PREG0 = 11
.equ PREG1 = 12
.equ PREG2 = 13
.equ PREG3 = 14
.equ PREG4 = 15
.equ PREG5 = 16
.equ PREG6 = 17
.equ PREG7 = 18
.equ PREG8 = 19
.equ PREG9 = 20
.equ REGI = 32
.equ STOA_LIMIT = 10
.equ HAS_POINTREG = 1
.equ HAS_FIN = 0
.equ HAS_STOF = 1
.equ HAS_G = 1
.equ HAS_H = 1
.equ HAS_FIXKEYS = 0
.equ REGS_FIRST = 1
.equ REGS_END = 21
.equ REGS2_FIRST = 32
.equ REGS2_END = 33
.equ STAT_FIRST = 3             ; R2..R7
.equ STAT_END = 9
.equ FIN_FIRST = 0
.equ FIN_END = 0
.equ REGERR = 3

.include "kernel/kernel.asm"

; ---- Main page: the keys that differ between models --------------------------------------
    MAINKEY 0, notyet     ; A
    MAINKEY 1, notyet     ; B
    MAINKEY 2, notyet     ; GSB
    MAINKEY 3, k_f
    MAINKEY 4, k_g
    MAINNEAR 10, f_swap
    MAINKEY 11, notyet    ; GTO
    MAINKEY 12, k_sto
    MAINKEY 13, k_rcl
    MAINKEY 14, k_h
    MAINKEY 22, deex
    MAINKEY 63, notyet    ; R/S

; ---- f -------------------------------------------------------------------------------------
    SHIFTKEY PG_F, 0, k_fix
    SHIFTKEY PG_F, 1, k_sci
    SHIFTKEY PG_F, 2, k_eng
    SHIFTKEY PG_F, 3, cancelprefix
    SHIFTKEY PG_F, 4, k_g
    SHIFTKEY PG_F, 10, f_swapi
    SHIFTKEY PG_F, 11, f_rollup
    SHIFTKEY PG_F, 12, notyet
    SHIFTKEY PG_F, 13, notyet
    SHIFTKEY PG_F, 14, k_h
    SHIFTKEY PG_F, 20, cancelprefix ; CLEAR PREFIX
    SHIFTKEY PG_F, 21, notyet ; CLEAR PRGM
    SHIFTKEY PG_F, 22, f_clrreg
    SHIFTKEY PG_F, 23, f_clrsig
    SHIFTKEY PG_F, 30, notyet
    SHIFTKEY PG_F, 31, f_sin
    SHIFTKEY PG_F, 32, f_cos
    SHIFTKEY PG_F, 33, f_tan
    SHIFTKEY PG_F, 40, notyet
    SHIFTKEY PG_F, 41, notyet
    SHIFTKEY PG_F, 42, to_deg
    SHIFTKEY PG_F, 43, to_hms
    SHIFTKEY PG_F, 50, notyet
    SHIFTKEY PG_F, 51, f_ln
    SHIFTKEY PG_F, 52, f_log
    SHIFTKEY PG_F, 53, f_sqrt
    SHIFTKEY PG_F, 60, notyet
    SHIFTKEY PG_F, 61, notyet
    SHIFTKEY PG_F, 62, notyet
    SHIFTKEY PG_F, 63, st_splus

; ---- g -------------------------------------------------------------------------------------
    SHIFTKEY PG_G, 0, f_deg
    SHIFTKEY PG_G, 1, f_rad
    SHIFTKEY PG_G, 2, f_grd
    SHIFTKEY PG_G, 3, k_f
    SHIFTKEY PG_G, 4, cancelprefix
    SHIFTKEY PG_G, 10, cancelprefix
    SHIFTKEY PG_G, 11, f_rolldown
    SHIFTKEY PG_G, 12, notyet
    SHIFTKEY PG_G, 13, notyet
    SHIFTKEY PG_G, 14, k_h
    SHIFTKEY PG_G, 20, cancelprefix
    SHIFTKEY PG_G, 21, cancelprefix
    SHIFTKEY PG_G, 22, cancelprefix
    SHIFTKEY PG_G, 23, cancelprefix
    SHIFTKEY PG_G, 30, notyet
    SHIFTKEY PG_G, 31, f_asin
    SHIFTKEY PG_G, 32, f_acos
    SHIFTKEY PG_G, 33, f_atan
    SHIFTKEY PG_G, 40, notyet
    SHIFTKEY PG_G, 41, notyet
    SHIFTKEY PG_G, 42, to_rad
    SHIFTKEY PG_G, 43, to_h
    SHIFTKEY PG_G, 50, notyet
    SHIFTKEY PG_G, 51, f_exp
    SHIFTKEY PG_G, 52, f_exp10
    SHIFTKEY PG_G, 53, f_square
    SHIFTKEY PG_G, 60, notyet
    SHIFTKEY PG_G, 61, cancelprefix
    SHIFTKEY PG_G, 62, cancelprefix
    SHIFTKEY PG_G, 63, st_sminus

; ---- h -------------------------------------------------------------------------------------
    SHIFTKEY PG_H, 0, notyet
    SHIFTKEY PG_H, 1, notyet
    SHIFTKEY PG_H, 2, notyet
    SHIFTKEY PG_H, 3, k_f
    SHIFTKEY PG_H, 4, k_g
    SHIFTKEY PG_H, 10, notyet
    SHIFTKEY PG_H, 11, notyet
    SHIFTKEY PG_H, 12, notyet
    SHIFTKEY PG_H, 13, notyet
    SHIFTKEY PG_H, 14, cancelprefix
    SHIFTKEY PG_H, 20, f_mant
    SHIFTKEY PG_H, 21, f_int
    SHIFTKEY PG_H, 22, f_frac
    SHIFTKEY PG_H, 23, f_abs
    SHIFTKEY PG_H, 30, f_percent
    SHIFTKEY PG_H, 31, f_dpercent
    SHIFTKEY PG_H, 32, st_mean
    SHIFTKEY PG_H, 33, st_sdev
    SHIFTKEY PG_H, 40, notyet
    SHIFTKEY PG_H, 41, st_yhat
    SHIFTKEY PG_H, 42, st_r
    SHIFTKEY PG_H, 43, st_lr
    SHIFTKEY PG_H, 50, notyet
    SHIFTKEY PG_H, 51, notyet
    SHIFTKEY PG_H, 52, f_inverse
    SHIFTKEY PG_H, 53, f_pow
    SHIFTKEY PG_H, 60, notyet
    SHIFTKEY PG_H, 61, f_lastx
    SHIFTKEY PG_H, 62, f_pi
    SHIFTKEY PG_H, 63, notyet

; x exchange I.
.page PG_H
f_swapi:
    display off
    TERMX
    p = 1
    load c (REGI >> 4) (REGI & 15)
    ramaddr = c
    ram -> c
    c <-> m
    c = n
    ramaddr = c
    c = ram[R_X]
    a = c [w]
    p = 1
    load c (REGI >> 4) (REGI & 15)
    ramaddr = c
    a <-> c [w]
    c -> ram
    c = n
    ramaddr = c
    c = m
    c -> ram[R_X]
    goto fin_lift

