/* The C side of SlowShare (tests/support/SlowShare.h). */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
/* Takes microseconds and makes the calling thread the measured one. */
void SlowShareStart(long perCallUs);
void SlowShareStop(void);
void SlowShareOnWorkerCall(void (*hook)(const char* call));
long SlowShareLongestMs(void);
int SlowShareFileSystemReads(void);
int SlowShareLongestCalls(void);
int SlowShareMostCalls(void);
/* Copies at most `size` frames and returns how many. */
int SlowShareMostCallsStack(void** frames, int size);
#ifdef __cplusplus
}
#endif
