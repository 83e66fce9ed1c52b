// Loaded at run time by DynamicTlsLeakCheck.cpp: a library with thread-local
// storage of its own, which each thread gets as a block of its own when it
// first asks for it.

namespace
{
    thread_local char block[48];
}

extern "C" void* plavion_dynamic_tls_block()
{
    return block;
}
