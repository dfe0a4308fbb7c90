// A tiny shared library for the tests of SharedLibrary: one exported function, one that is not.

extern "C" __attribute__((visibility("default"))) int zeltoProbeAnswer()
{
    return 42;
}

extern "C" __attribute__((visibility("hidden"))) int zeltoProbeHidden()
{
    return 7;
}
