; The HP-38E and HP-38C share everything but continuous memory: their top files set
; CONTINUOUS and include this file.
.equ START_DIGITS = 2
.equ MAXSCI = 9
.equ REG0 = 9
.equ REG1 = 10
.equ REG2 = 11
.equ REG3 = 12
.equ REG4 = 13
.equ REG5 = 14
.equ REG6 = 15
.equ REG7 = 16
.equ REG8 = 17
.equ REG9 = 18
.equ PREG0 = 19
.equ PREG1 = 20
.equ PREG2 = 21
.equ PREG3 = 22
.equ PREG4 = 23
.equ PREG5 = 24
.equ PREG6 = 25
.equ PREG7 = 26
.equ PREG8 = 27
.equ PREG9 = 28
.equ STOA_LIMIT = 7
.equ HAS_POINTREG = 1
.equ HAS_FIN = 1
.equ HAS_STOF = 0
.equ HAS_G = 1
.equ HAS_H = 0
.equ HAS_FIXKEYS = 1
.equ FIN0 = 0
.equ FIN1 = 1
.equ FIN2 = 2
.equ FIN3 = 3
.equ FIN4 = 4
.equ REGS_FIRST = 9
.equ REGS_END = 29
.equ REGS2_FIRST = 0
.equ REGS2_END = 0
.equ STAT_FIRST = 10
.equ STAT_END = 16
.equ FIN_FIRST = 0
.equ FIN_END = 5
.equ REGERR = 4

.equ HAS_NFACT = 1

.if CONTINUOUS
.equ PRG_CR = 30        ; the control register of the program memory
.else
.equ PRG_CR = 8
.endif

.include "kernel/kernel.asm"
.include "kernel/stepguard.asm"

; ---- Main page: the keys that differ between models (notyet: a later stage) ----
    MAINKEY 0, fin_key0
    MAINKEY 1, fin_key1
    MAINKEY 2, fin_key2
    MAINKEY 3, fin_key3
    MAINKEY 4, fin_key4
    MAINKEY 10, k_sto
    MAINKEY 11, k_rcl
    MAINKEY 12, f_percent
    MAINKEY 13, k_f
    MAINKEY 14, k_g
    MAINNEAR 22, f_swap
    MAINKEY 63, notyet

; ---- f ----
    SHIFTKEY PG_F, 0, fin_amortize
    SHIFTKEY PG_F, 1, fin_int
    SHIFTKEY PG_F, 2, notyet
    SHIFTKEY PG_F, 3, fin_rnd
    SHIFTKEY PG_F, 4, notyet
    SHIFTKEY PG_F, 10, f_sqrt
    SHIFTKEY PG_F, 11, f_pctotal
    SHIFTKEY PG_F, 12, f_dpercent
    SHIFTKEY PG_F, 13, cancelprefix
    SHIFTKEY PG_F, 14, k_g
    SHIFTKEY PG_F, 20, f_clrall
    SHIFTKEY PG_F, 21, f_clrfin
    SHIFTKEY PG_F, 22, f_clrsig
    SHIFTKEY PG_F, 23, notyet
    SHIFTKEY PG_F, 30, fin_ddays
    SHIFTKEY PG_F, 31, fix_key7
    SHIFTKEY PG_F, 32, fix_key8
    SHIFTKEY PG_F, 33, fix_key9
    SHIFTKEY PG_F, 40, fin_date
    SHIFTKEY PG_F, 41, fix_key4
    SHIFTKEY PG_F, 42, fix_key5
    SHIFTKEY PG_F, 43, fix_key6
    SHIFTKEY PG_F, 50, f_int
    SHIFTKEY PG_F, 51, fix_key1
    SHIFTKEY PG_F, 52, fix_key2
    SHIFTKEY PG_F, 53, fix_key3
    SHIFTKEY PG_F, 60, f_inverse
    SHIFTKEY PG_F, 61, fix_key0
    SHIFTKEY PG_F, 62, notyet
    SHIFTKEY PG_F, 63, st_splus

; ---- g ----
    SHIFTKEY PG_G, 0, fin_12x
    SHIFTKEY PG_G, 1, fin_12div
    SHIFTKEY PG_G, 2, notyet
    SHIFTKEY PG_G, 3, notyet
    SHIFTKEY PG_G, 4, notyet
    SHIFTKEY PG_G, 10, f_pow
    SHIFTKEY PG_G, 11, f_exp
    SHIFTKEY PG_G, 12, f_ln
    SHIFTKEY PG_G, 13, k_f
    SHIFTKEY PG_G, 14, cancelprefix
    SHIFTKEY PG_G, 20, f_lastx
    SHIFTKEY PG_G, 21, deex
    SHIFTKEY PG_G, 22, f_rolldown
    SHIFTKEY PG_G, 23, notyet
    SHIFTKEY PG_G, 30, notyet
    SHIFTKEY PG_G, 31, notyet
    SHIFTKEY PG_G, 32, notyet
    SHIFTKEY PG_G, 33, notyet
    SHIFTKEY PG_G, 40, notyet
    SHIFTKEY PG_G, 41, notyet
    SHIFTKEY PG_G, 42, notyet
    SHIFTKEY PG_G, 43, notyet
    SHIFTKEY PG_G, 50, f_frac
    SHIFTKEY PG_G, 51, st_xhat
    SHIFTKEY PG_G, 52, st_yhat
    SHIFTKEY PG_G, 53, to_fact
    SHIFTKEY PG_G, 60, st_xw
    SHIFTKEY PG_G, 61, st_mean
    SHIFTKEY PG_G, 62, st_sdev
    SHIFTKEY PG_G, 63, st_sminus

