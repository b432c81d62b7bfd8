; HP-31E firmware: top file of the model.
; Until the model's own firmware is in place it runs the bring-up program.

.equ MODEL_D1 = 3
.equ MODEL_D2 = 1
.equ MODEL_LETTER = 14          ; "E"

.include "bringup.asm"
