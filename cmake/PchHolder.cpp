// The library that makes a kind of precompiled header needs one file to
// compile; see PlavionPch.cmake.
