// penter and pexit, as compiled code calls them: "call _penter@0" first thing in a function, before its frame,
// and "call _pexit@0" just before it returns. Both keep every register but eax (which gets 0), the flags and the
// whole floating-point state, since a composite function's buffer is in ebx at entry, a GIANT result's upper half
// is in edx at exit, and a floating result is live on the x87 stack then.

        .intel_syntax noprefix
        .text

        .set    kSavedFpu, 108          // the size of an FNSAVE image
        .set    kSavedRegisters, 36     // PUSHFD and PUSHAD

        .globl  _penter@0
_penter@0:
        pushfd
        pushad
        sub     esp, kSavedFpu
        fnsave  [esp]
        // The return address less the five bytes of the direct call is the profiled function's first instruction.
        mov     eax, [esp + kSavedFpu + kSavedRegisters]
        sub     eax, 5
        push    eax
        cld
        call    _TickprobeEnter
        add     esp, 4
        frstor  [esp]
        add     esp, kSavedFpu
        popad
        xor     eax, eax
        popfd
        ret

        .globl  _pexit@0
_pexit@0:
        pushfd
        pushad
        sub     esp, kSavedFpu
        fnsave  [esp]
        cld
        call    _TickprobeExit
        frstor  [esp]
        add     esp, kSavedFpu
        popad
        xor     eax, eax
        popfd
        ret
