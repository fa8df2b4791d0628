#pragma once

// The program's heap, backed by huge pages where the system lends them.
//
// Loading a large corpus touches a hundred megabytes of small blocks; in pages of 4 KiB that is
// some 26 000 page faults, which cost more than the parsing itself on a virtual machine, and
// even the window's start on the built-in corpus takes a few thousand. The heap is grown once
// by a large reserve (address space only) that is marked for transparent huge pages, and large
// blocks are kept on it. Where huge pages are off, or another allocator stands in (the
// sanitizers'), nothing changes. Called first thing in main.
void backHeapWithHugePages();
