// KovaCallWithRegisters(entry, RegisterSet*) of fixtures.h alone, for tests that need none of the other fixtures.
// Every register is loaded from the set before the call and stored back after it, with the flags.

        .intel_syntax noprefix
        .text
        .globl  _KovaCallWithRegisters
_KovaCallWithRegisters:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     ecx, [esp+24]
        mov     eax, [esp+20]
        push    ecx
        push    eax
        push    dword ptr [ecx+24]
        mov     eax, [ecx]
        mov     ebx, [ecx+4]
        mov     edx, [ecx+12]
        mov     esi, [ecx+16]
        mov     edi, [ecx+20]
        mov     ecx, [ecx+8]
        mov     ebp, 0x0BADF00D
        call    dword ptr [esp+4]
        pushfd
        push    ecx
        mov     ecx, [esp+16]
        mov     [ecx], eax
        mov     [ecx+4], ebx
        mov     [ecx+12], edx
        mov     [ecx+16], esi
        mov     [ecx+20], edi
        mov     [ecx+32], ebp
        pop     eax
        mov     [ecx+8], eax
        pop     eax
        mov     [ecx+28], eax
        add     esp, 12
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
