// The powers of SINGLE and DOUBLE operands, which generated code leaves on the FPU stack. Both operands are taken
// off as DOUBLEs and the power comes back on the top; every general register is kept, since the caller may hold a
// live value in any of them.

        .intel_syntax noprefix
        .text

// The base below the exponent.
        .globl  _KovaPowerOnFpuStack
_KovaPowerOnFpuStack:
        push    eax
        push    ecx
        push    edx
        sub     esp, 16
        fstp    qword ptr [esp+8]
        fstp    qword ptr [esp]
        call    _KovaPowerOfDoubles
        add     esp, 16
        pop     edx
        pop     ecx
        pop     eax
        ret

// The exponent below the base.
        .globl  _KovaReversedPowerOnFpuStack
_KovaReversedPowerOnFpuStack:
        push    eax
        push    ecx
        push    edx
        sub     esp, 16
        fstp    qword ptr [esp]
        fstp    qword ptr [esp+8]
        call    _KovaPowerOfDoubles
        add     esp, 16
        pop     edx
        pop     ecx
        pop     eax
        ret
