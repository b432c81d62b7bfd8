; The operand pages: STO, RCL, STO + - x /, FIX/SCI/ENG digit, STO . and RCL . digits,
; and (HP-34C) STO f / RCL f. Every key position has exactly one landing word; keys that
; are no operand of the prefix leave it and act as unshifted keys (redispatch).
;
; The model defines the register addresses REG0 ... REG9 and PREG0 ... PREG9 (-1: the
; register does not exist, an error REGERR), STOA_LIMIT (registers 0 .. STOA_LIMIT - 1
; take STO arithmetic), MAXSCI (the largest SCI/ENG digit), and the flags HAS_POINTREG,
; HAS_FIN (FIN0 ... FIN4: n i PV PMT FV at positions 0..4), HAS_STOF (HP-34C I register
; REGI behind f).

; The landing word of the digit key n (0 at position 61, 1..3 at 51..53, 4..6 at 41..43,
; 7..9 at 31..33).
.macro DIGITLAND pg, n, target
    .org ((\pg) << 8) + keycode(((\n)==0)*61 + ((\n)>=1 && (\n)<=3)*(50+(\n)) + ((\n)>=4 && (\n)<=6)*(37+(\n)) + ((\n)>=7)*(24+(\n)))
key.\pg.d\n:
    goto \target
.endm

; Every position of an operand page that is no digit, and not listed as special, goes
; to the page's redispatch stub. The special positions are given as 1 in the mask
; arguments (one bit per key of a row) and placed by the page itself.
.macro REST pg, rd, m0, m1, m2, m3, m4, m5, m6
.if !((\m0) & 1)
    ONKEY \pg, 0, \rd
.endif
.if !((\m0) & 2)
    ONKEY \pg, 1, \rd
.endif
.if !((\m0) & 4)
    ONKEY \pg, 2, \rd
.endif
.if !((\m0) & 8)
    ONKEY \pg, 3, \rd
.endif
.if !((\m0) & 16)
    ONKEY \pg, 4, \rd
.endif
.if !((\m1) & 1)
    ONKEY \pg, 10, \rd
.endif
.if !((\m1) & 2)
    ONKEY \pg, 11, \rd
.endif
.if !((\m1) & 4)
    ONKEY \pg, 12, \rd
.endif
.if !((\m1) & 8)
    ONKEY \pg, 13, \rd
.endif
.if !((\m1) & 16)
    ONKEY \pg, 14, \rd
.endif
.if !((\m2) & 1)
    ONKEY \pg, 20, \rd
.endif
.if !((\m2) & 2)
    ONKEY \pg, 21, \rd
.endif
.if !((\m2) & 4)
    ONKEY \pg, 22, \rd
.endif
.if !((\m2) & 8)
    ONKEY \pg, 23, \rd
.endif
.if !((\m3) & 1)
    ONKEY \pg, 30, \rd
.endif
.if !((\m4) & 1)
    ONKEY \pg, 40, \rd
.endif
.if !((\m5) & 1)
    ONKEY \pg, 50, \rd
.endif
.if !((\m6) & 1)
    ONKEY \pg, 60, \rd
.endif
.if !((\m6) & 4)
    ONKEY \pg, 62, \rd
.endif
.if !((\m6) & 8)
    ONKEY \pg, 63, \rd
.endif
.endm

; A register stub at the current place: c[1..0] = address, then the page's routine, or
; the error for a missing register. The prefix key left p = 1 (its state number was
; loaded into c[2]), and nothing since has moved p.
.macro REGSTUB addr, routine
.if (\addr) < 0
    goto regerror
.else
    load c ((\addr) >> 4) ((\addr) & 15)
.ifdef PRG_CR
.if (\addr) >= 16
    goto p_\routine                ; a register that may hold steps (stepguard.asm)
.else
    goto \routine
.endif
.else
    goto \routine
.endif
.endif
.endm

; ---- STO --------------------------------------------------------------------------------
.org (PG_STO << 8)
sto_n0: REGSTUB REG0, sto_reg
sto_n1: REGSTUB REG1, sto_reg
sto_n2: REGSTUB REG2, sto_reg
sto_n3: REGSTUB REG3, sto_reg
sto_n4: REGSTUB REG4, sto_reg
sto_n5: REGSTUB REG5, sto_reg
sto_n6: REGSTUB REG6, sto_reg
sto_n7: REGSTUB REG7, sto_reg
sto_n8: REGSTUB REG8, sto_reg
sto_n9: REGSTUB REG9, sto_reg
sto_rd:
    goto redispatch
    DIGITLAND PG_STO, 0, sto_n0
    DIGITLAND PG_STO, 1, sto_n1
    DIGITLAND PG_STO, 2, sto_n2
    DIGITLAND PG_STO, 3, sto_n3
    DIGITLAND PG_STO, 4, sto_n4
    DIGITLAND PG_STO, 5, sto_n5
    DIGITLAND PG_STO, 6, sto_n6
    DIGITLAND PG_STO, 7, sto_n7
    DIGITLAND PG_STO, 8, sto_n8
    DIGITLAND PG_STO, 9, sto_n9
    ONKEY PG_STO, 40, sto_plus
    ONKEY PG_STO, 30, sto_minus
    ONKEY PG_STO, 50, sto_times
    ONKEY PG_STO, 60, sto_divide
    ONKEY PG_STO, 20, sto_test
.if HAS_POINTREG
    ONKEY PG_STO, 62, sto_point
.endif
.if HAS_STOF
    ONKEY PG_STO, 3, sto_f
.endif
.if HAS_FIN
    ONKEY PG_STO, 0, sto_fin0
    ONKEY PG_STO, 1, sto_fin1
    ONKEY PG_STO, 2, sto_fin2
    ONKEY PG_STO, 3, sto_fin3
    ONKEY PG_STO, 4, sto_fin4
.endif
    REST PG_STO, sto_rd, (HAS_FIN * 31) | (HAS_STOF * 8), 0, 1, 1, 1, 1, 1 | (HAS_POINTREG * 4)

.if HAS_FIN
.org (PG_STO << 8) + 0x44
; A financial key: c[0] = its register (n i PV PMT FV: 0..4); fin_key (finance.asm) stores
; X there or computes the register.
fin_key0:
    p = 0
    load c 0
    goto fin_key
fin_key1:
    p = 0
    load c 1
    goto fin_key
fin_key2:
    p = 0
    load c 2
    goto fin_key
fin_key3:
    p = 0
    load c 3
    goto fin_key
fin_key4:
    p = 0
    load c 4
    goto fin_key
.endif

.org (PG_STO << 8) + 0x74
sto_plus:
    s S_T1 = 0
    s S_T2 = 0
    goto sto_arith
sto_minus:
    s S_T1 = 0
    s S_T2 = 1
    goto sto_arith
sto_times:
    s S_T1 = 1
    s S_T2 = 0
    goto sto_arith
sto_divide:
    s S_T1 = 1
    s S_T2 = 1
sto_arith:
    p = 2
    load c PS_STOA
    goto setprefix

.org (PG_STO << 8) + 0xA4
sto_test:
    goto selftest
.if HAS_POINTREG
sto_point:
    s S_T1 = 0
    s S_T2 = 0
    p = 2
    load c PS_PT
    goto setprefix
.endif
.if HAS_STOF
sto_f:
    s S_T1 = 0
    s S_T2 = 1
    p = 2
    load c PS_PT
    goto setprefix
.endif
.if HAS_FIN
sto_fin0: REGSTUB FIN0, sto_reg
sto_fin1: REGSTUB FIN1, sto_reg
sto_fin2: REGSTUB FIN2, sto_reg
sto_fin3: REGSTUB FIN3, sto_reg
sto_fin4: REGSTUB FIN4, sto_reg
.endif

; STO: c[1..0] = address of the register; X goes there.
.org (PG_STO << 8) + 0xD4
sto_reg:
    c <-> m
    c = ram[R_X]
    c <-> m
    ramaddr = c
    c = m
    c -> ram
    c = n
    ramaddr = c
    a = 0 [xs]
    s S_LIFT = 1
    if s S_REDRAW = 1 goto .show
    goto done
.show:                          ; the display showed the typed digits: show X
    display off
    goto fin_x
regerror:
.if REGERR == 3
    goto err3
.else
    goto err4
.endif

; ---- RCL --------------------------------------------------------------------------------
.org (PG_RCL << 8)
rcl_n0: REGSTUB REG0, rcl_reg
rcl_n1: REGSTUB REG1, rcl_reg
rcl_n2: REGSTUB REG2, rcl_reg
rcl_n3: REGSTUB REG3, rcl_reg
rcl_n4: REGSTUB REG4, rcl_reg
rcl_n5: REGSTUB REG5, rcl_reg
rcl_n6: REGSTUB REG6, rcl_reg
rcl_n7: REGSTUB REG7, rcl_reg
rcl_n8: REGSTUB REG8, rcl_reg
rcl_n9: REGSTUB REG9, rcl_reg
rcl_rd:
    goto redispatch
    DIGITLAND PG_RCL, 0, rcl_n0
    DIGITLAND PG_RCL, 1, rcl_n1
    DIGITLAND PG_RCL, 2, rcl_n2
    DIGITLAND PG_RCL, 3, rcl_n3
    DIGITLAND PG_RCL, 4, rcl_n4
    DIGITLAND PG_RCL, 5, rcl_n5
    DIGITLAND PG_RCL, 6, rcl_n6
    DIGITLAND PG_RCL, 7, rcl_n7
    DIGITLAND PG_RCL, 8, rcl_n8
    DIGITLAND PG_RCL, 9, rcl_n9
.if HAS_POINTREG
    ONKEY PG_RCL, 62, rcl_point
.endif
.if HAS_STOF
    ONKEY PG_RCL, 3, rcl_f
.endif
.if HAS_FIN
    ONKEY PG_RCL, 0, rcl_fin0
    ONKEY PG_RCL, 1, rcl_fin1
    ONKEY PG_RCL, 2, rcl_fin2
    ONKEY PG_RCL, 3, rcl_fin3
    ONKEY PG_RCL, 4, rcl_fin4
.endif
    REST PG_RCL, rcl_rd, (HAS_FIN * 31) | (HAS_STOF * 8), 0, 0, 0, 0, 0, (HAS_POINTREG * 4)

.org (PG_RCL << 8) + 0xA4
.if HAS_POINTREG
rcl_point:
    s S_T1 = 1
    s S_T2 = 0
    p = 2
    load c PS_PT
    goto setprefix
.endif
.if HAS_STOF
rcl_f:
    s S_T1 = 1
    s S_T2 = 1
    p = 2
    load c PS_PT
    goto setprefix
.endif
.if HAS_FIN
rcl_fin0: REGSTUB FIN0, rcl_reg
rcl_fin1: REGSTUB FIN1, rcl_reg
rcl_fin2: REGSTUB FIN2, rcl_reg
rcl_fin3: REGSTUB FIN3, rcl_reg
rcl_fin4: REGSTUB FIN4, rcl_reg
.endif

; RCL: c[1..0] = address; the register goes to X (lifting the stack when enabled).
.org (PG_RCL << 8) + 0xD4
rcl_reg:
    ramaddr = c
    ram -> c
    a = c [w]
    c = n
    ramaddr = c
    display off
    if s S_LIFT = 0 goto .nolift
    LIFT
.nolift:
    a <-> c [w]
    c -> ram[R_X]
    s S_LIFT = 1
    goto fmt_c

; ---- STO + - x / --------------------------------------------------------------------------
.org (PG_STOA << 8)
stoa_n0: REGSTUB REG0 | (0 >= STOA_LIMIT) * -1, stoa_reg
stoa_n1: REGSTUB REG1 | (1 >= STOA_LIMIT) * -1, stoa_reg
stoa_n2: REGSTUB REG2 | (2 >= STOA_LIMIT) * -1, stoa_reg
stoa_n3: REGSTUB REG3 | (3 >= STOA_LIMIT) * -1, stoa_reg
stoa_n4: REGSTUB REG4 | (4 >= STOA_LIMIT) * -1, stoa_reg
stoa_n5: REGSTUB REG5 | (5 >= STOA_LIMIT) * -1, stoa_reg
stoa_n6: REGSTUB REG6 | (6 >= STOA_LIMIT) * -1, stoa_reg
stoa_n7: REGSTUB REG7 | (7 >= STOA_LIMIT) * -1, stoa_reg
stoa_n8: REGSTUB REG8 | (8 >= STOA_LIMIT) * -1, stoa_reg
stoa_n9: REGSTUB REG9 | (9 >= STOA_LIMIT) * -1, stoa_reg
stoa_rd:
    goto redispatch
    DIGITLAND PG_STOA, 0, stoa_n0
    DIGITLAND PG_STOA, 1, stoa_n1
    DIGITLAND PG_STOA, 2, stoa_n2
    DIGITLAND PG_STOA, 3, stoa_n3
    DIGITLAND PG_STOA, 4, stoa_n4
    DIGITLAND PG_STOA, 5, stoa_n5
    DIGITLAND PG_STOA, 6, stoa_n6
    DIGITLAND PG_STOA, 7, stoa_n7
    DIGITLAND PG_STOA, 8, stoa_n8
    DIGITLAND PG_STOA, 9, stoa_n9
    REST PG_STOA, stoa_rd, 0, 0, 0, 0, 0, 0, 0

; Register op X: c[1..0] = address, S_T1 S_T2 = the operation. Error 1 when the result
; overflows; the register is then left as it was.
.org (PG_STOA << 8) + 0xA4
stoa_reg:
    c -> ram[R_ESAV]
    ramaddr = c
    ram -> c
    a = c [w]
    c = n
    ramaddr = c
    c = ram[R_X]
    b <-> c [w]
    if s S_T1 = 1 goto .xd
    if s S_T2 = 0 goto .plus
    b <-> c [w]
    c = 0 - c - 1 [s]
    b <-> c [w]
.plus:
    call fadd
    goto stoa_result
.xd:
    if s S_T2 = 1 goto .divide
    call fmul
    goto stoa_result
.divide:
    if b[m] = 0 goto .zero
    call fdiv
    goto stoa_result
.zero:
    goto err0
.org (PG_STOA << 8) + 0xD4
stoa_result:
    if s S_OVF = 0 goto .store
    goto err1
.store:
    c <-> m
    c = ram[R_ESAV]
    ramaddr = c
    c = m
    c -> ram
    c = n
    ramaddr = c
    s S_LIFT = 1
    display off
    goto fin_x

; ---- FIX / SCI / ENG digit ----------------------------------------------------------------
.macro DSPSTUB n
dsp_n\n:
.if (\n) > MAXSCI
    if s S_T1 = 1 goto dsp_cancel
    if s S_T2 = 1 goto dsp_cancel
.endif
    load c \n
    goto dsp_set
.endm
.org (PG_DSP << 8)
dsp_rd:
    goto redispatch
dsp_cancel:
    goto cancelprefix
    DSPSTUB 0
    DSPSTUB 1
    DSPSTUB 2
    DSPSTUB 3
    DSPSTUB 4
    DSPSTUB 5
    DSPSTUB 6
    DSPSTUB 7
    DSPSTUB 8
    DSPSTUB 9
    DIGITLAND PG_DSP, 0, dsp_n0
    DIGITLAND PG_DSP, 1, dsp_n1
    DIGITLAND PG_DSP, 2, dsp_n2
    DIGITLAND PG_DSP, 3, dsp_n3
    DIGITLAND PG_DSP, 4, dsp_n4
    DIGITLAND PG_DSP, 5, dsp_n5
    DIGITLAND PG_DSP, 6, dsp_n6
    DIGITLAND PG_DSP, 7, dsp_n7
    DIGITLAND PG_DSP, 8, dsp_n8
    DIGITLAND PG_DSP, 9, dsp_n9
    REST PG_DSP, dsp_rd, 0, 0, 0, 0, 0, 0, 0

.if HAS_FIXKEYS
; f digit (HP-37E, HP-38E/C): FIX with that digit.
.macro FIXKEYSTUB n
fix_key\n:
    p = 1
    load c \n
    goto fix_go
.endm
.org (PG_DSP << 8) + 0x44
fix_go:
    s S_T1 = 0
    s S_T2 = 0
    goto dsp_set
    FIXKEYSTUB 0
    FIXKEYSTUB 1
    FIXKEYSTUB 2
    FIXKEYSTUB 3
    FIXKEYSTUB 4
    FIXKEYSTUB 5
    FIXKEYSTUB 6
.org (PG_DSP << 8) + 0x74
    FIXKEYSTUB 7
    FIXKEYSTUB 8
    FIXKEYSTUB 9
.endif

; c[1] = the digit. Sets the mode register and its status copies, shows X.
.org (PG_DSP << 8) + 0xA4
dsp_set:
    c <-> m
    display off
    TERMX
    c = ram[R_MODE]
    a = c [w]
    c = m
    p = 1
    a = c [p]
    s S_NFIX = 0
    s S_ENG = 0
    p = 3
    if s S_T1 = 1 goto .sci
    if s S_T2 = 1 goto .eng
    load c MD_FIX
    goto .set
.sci:
    s S_NFIX = 1
    load c MD_SCI
    goto .set
.eng:
    s S_NFIX = 1
    s S_ENG = 1
    load c MD_ENG
.set:
    p = 3
    a = c [p]
    a <-> c [w]
    c -> ram[R_MODE]
    goto fin_x

; ---- STO . digit, RCL . digit (S_T1 = 1 for RCL); HP-34C: STO f STO, RCL f STO = I -------
; The point-register page exists only where a model has point registers or STO f / RCL f.
.if HAS_POINTREG || HAS_STOF
.macro PTSTUB n, addr
pt_n\n:
.if (\addr) < 0
    goto pt_missing
.else
    load c ((\addr) >> 4) ((\addr) & 15)
    goto pt_go
.endif
.endm
.org (PG_PT << 8)
pt_rd:
    goto redispatch
    PTSTUB 0, PREG0
    PTSTUB 1, PREG1
    PTSTUB 2, PREG2
    PTSTUB 3, PREG3
    PTSTUB 4, PREG4
    PTSTUB 5, PREG5
    PTSTUB 6, PREG6
    PTSTUB 7, PREG7
    PTSTUB 8, PREG8
    PTSTUB 9, PREG9
.org (PG_PT << 8) + 0xA4
; c[1..0] = address of a point register (or of I).
pt_go:
    if s S_T2 = 1 goto pt_rd
pt_reg:
    if s S_T1 = 1 goto .rcl
.ifdef PRG_CR
    goto p_sto_reg                  ; the point registers may hold steps (stepguard.asm)
.rcl:
    goto p_rcl_reg
.else
    goto sto_reg
.rcl:
    goto rcl_reg
.endif
pt_missing:
    if s S_T2 = 1 goto pt_rd
    goto regerror
.if HAS_STOF
pt_i:
    if s S_T2 = 0 goto pt_rd
    p = 1
    load c (REGI >> 4) (REGI & 15)
    goto pt_reg
.endif
    DIGITLAND PG_PT, 0, pt_n0
    DIGITLAND PG_PT, 1, pt_n1
    DIGITLAND PG_PT, 2, pt_n2
    DIGITLAND PG_PT, 3, pt_n3
    DIGITLAND PG_PT, 4, pt_n4
    DIGITLAND PG_PT, 5, pt_n5
    DIGITLAND PG_PT, 6, pt_n6
    DIGITLAND PG_PT, 7, pt_n7
    DIGITLAND PG_PT, 8, pt_n8
    DIGITLAND PG_PT, 9, pt_n9
.if HAS_STOF
    ONKEY PG_PT, 12, pt_i
.endif
    REST PG_PT, pt_rd, 0, HAS_STOF * 4, 0, 0, 0, 0, 0
.endif
