// Code laid out as the compiler lays out a function that owns strings, with a clean-up record, and a caller of
// KstTry. The register call of fixtures.h is in register_call.S.

        .intel_syntax noprefix
        .text

// int RunTryFixture(int action, int response, int* tryInfo): a caller of KstTry whose try procedure calls a
// function with a clean-up record, which then does what `action` says (see exceptions_test.cpp). The catch
// procedure stores `response` into the TryInfo block, and for -2 the address to go on at, and notes the exception
// number it saw.
        .globl  _RunTryFixture
_RunTryFixture:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        push    dword ptr [ebp+16]
        push    offset FixtureCatch
        push    offset FixtureTry
        call    _KstTry@12
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

FixtureTry:
        mov     ecx, [ebp+8]
        call    FixtureOwner
        mov     dword ptr [_fixtureReachedEnd], 1
        ret

FixtureCatch:
        mov     eax, [ebp+16]
        mov     ecx, [eax]
        mov     [_fixtureCaught], ecx
        mov     ecx, [ebp+12]
        mov     [eax+16], ecx
        cmp     ecx, -2
        jne     1f
        mov     dword ptr [eax+12], offset FixtureResumed
1:      ret

// Response -2 continues here as if still in the try procedure: on its stack, with the caller's frame.
FixtureResumed:
        mov     dword ptr [_fixtureReachedEnd], 2
        ret

// A function as the compiler writes one that owns strings: its record lies in its frame, it unlinks the record and
// runs its clean-up routine itself on a normal return, and KrtUnwinder runs that routine during an unwind.
FixtureOwner:
        push    ebp
        mov     ebp, esp
        push    offset FixtureCleanup
        push    ebp
        push    offset _KrtUnwinder
        push    dword ptr fs:[0]
        mov     dword ptr fs:[0], esp
        push    ecx
        call    _FixtureAction
        add     esp, 4
        mov     eax, [esp]
        mov     dword ptr fs:[0], eax
        add     esp, 16
        call    FixtureCleanup
        pop     ebp
        ret

FixtureCleanup:
        inc     dword ptr [_fixtureCleanups]
        ret
