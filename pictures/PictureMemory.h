#pragma once

// Makes the memory of pictures that are freed go back to the system at once. Called once at the
// start, before any thread is made.
void ReturnFreedPicturesToSystem();

// Gives the memory freed in the heaps back to the system (after a decode, whose buffers came
// partly from them).
void ReturnFreedMemory();
