#pragma once
// Include in one source file of a program built with project_embed_version(<target>) to put
// the product version marker into the program file. `used` keeps the compiler from dropping
// the otherwise unreferenced array; the linker keeps it with the object file.
#ifndef PROJECT_PRODUCT_VERSION
#error "build this file with project_embed_version(<target>)"
#endif

[[gnu::used]] static const volatile char kEmbeddedProductVersionMarker[] =
    "\0TSLR-PRODUCT-VERSION:" PROJECT_PRODUCT_VERSION;
