#pragma once

// The options a program starts AddressSanitizer with, before ASAN_OPTIONS:
// included by exactly one file of each program that runs under it (its main);
// unused elsewhere.
//
// intercept_tls_get_addr=0: LeakSanitizer notes each thread's block of
// thread-local storage for a library loaded at run time as __tls_get_addr
// hands it out. This runtime (GCC 12's) takes a block that begins 16 bytes
// into a page for an older C library's layout and reads the block's start
// and size from the 16 bytes before it, which are its allocator's own header
// there: its check then scans a made-up range and dies ("Tracer caught
// signal 11"), as a program ends, whenever such a block is alive. Without the
// note the blocks are still looked through: they are heap memory the dynamic
// linker asked for, which the check counts as reachable.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
