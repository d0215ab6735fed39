// GCC 12.2, x86-64: a store into a local object is lost before the object is
// copied into new storage. Built by hand, never by the project:
//   g++ -O2 cmake/gcc12_dse_copy.cpp -o /tmp/dse && /tmp/dse; echo $?
// prints 1 (the store of 42 is deleted); 0 with -O1, -fno-dse or
// -mstringop-strategy=libcall. -fno-tree-sra does not help.
//
// The copy is expanded inline as "rep movsq" behind an alignment prologue
// that computes the source address from the destination; in the block after
// the throwing operator new the source register has no known frame base, so
// RTL dead-store elimination takes the copy for a read of the heap block and
// treats "r.a[8] = 42" as dead once the slot is reused for "o".
#include <cstring>
#include <new>

struct Rec { long a[410]; };
__attribute__((noipa)) Rec Zero() { Rec r; std::memset(&r, 0, sizeof r); return r; }
__attribute__((noipa)) long Read(const Rec* r, double* o) { o[3] = 1; return r->a[8]; }

int main()
{
    Rec* heap;
    try {
        Rec r = Zero();
        heap = static_cast<Rec*>(::operator new(sizeof(Rec)));
        r.a[8] = 42;
        std::memcpy(heap, &r, sizeof r);
    } catch (...) {
        return 2;
    }
    double o[27] = {};
    const long got = Read(heap, o);
    int n = 0;
    for (double x : o)
        n += x != 0;
    return got == 42 && n == 1 ? 0 : 1;
}
