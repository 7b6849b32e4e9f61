// Readers and processors of the surfaces of revolution, tabulated
// cylinders, offset surfaces, subfigures, plane associativities and B-rep
// entities: each reader takes the first parameter line STRIN (record RECNO)
// and the directory values PD in reading mode MODE (writing owner links in
// mode 1); each processor outputs the entity read last.
#pragma once

struct ParDirRecord;

void READT140(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC140(const ParDirRecord& pd, int mode);
void READT186(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC186(const ParDirRecord& pd, int mode);
void READT308(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void READT402(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC402FM9(const ParDirRecord& pd, int mode);
void READT408(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC408(const ParDirRecord& pd, int mode);
void READT504(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void READT508(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void READT510(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC510(const ParDirRecord& pd, int mode, int& ierr);
void READT514(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
// Forgets the edge and vertex lists read (at the start of a run).
void reset_brep_lists();
// The parent and child planes of the form-9 instance read last into
// PLANEBDY (outer boundary first, then the holes); PLANEDE the parent plane,
// IERR 1 when the plane cannot be built.
void holes_into_planebdy(int& planede, int& ierr, int mode);
