; HP-33C firmware: top file of the model.
; Until the model's own firmware is in place it runs the bring-up program.

.equ MODEL_D1 = 3
.equ MODEL_D2 = 3
.equ MODEL_LETTER = 15          ; blank (the display has no "C")

.include "bringup.asm"
