; Far calls: the arithmetic of bank 0 for code in bank 1.
;
; A return lands in the bank selected when it runs, and code in block 0 or bank 0 runs
; with bank 0 selected, so a bank-1 routine cannot call fadd or fmul directly: the return
; would land in bank 0. Bank-1 code calls the stubs below instead (block 0 is reachable
; from both banks). A stub calls the routine, which returns into the stub, and then
; leaves through farret: a bank toggle in bank 0 whose next word, in bank 1, is the
; return to the bank-1 caller. The assembler checks that every call comes back through a
; return word of its own bank.
;
; Depth: the stub and the routine take both return-stack entries, so bank-1 code calls
; a stub only with an empty return stack (from a handler entered by jump, never from a
; subroutine of its own). Registers and status bits as for the routine itself.

.page PG_CORE
xfadd:
    call fadd
    goto xback
xfmul:
    call fmul
    goto xback
xfdiv:
    call fdiv
    goto xback
xfsqrt:
    call fsqrt
    goto xback
xpack:
    call pack
xback:
    goto farret

.page PG_KEYS
    BANK1RETURN farret
