// Command entry routines of the mesh editing kernel: one per NODE, ELEMENT,
// LINE/POINT, SURFACE and MODEL CHECK command of the Preprocess pages and
// per measuring and finding command of the Utilities menu.
//
// The standard frame: when the model lacks what the command needs, the bell
// and the command's message (100484 no nodes, 100247 no elements, 100412 no
// lines, 100161 no surfaces) and nothing else; otherwise lock the menus, run
// the kernel, unlock and print the closing message 100226. Every path that
// locks also unlocks exactly once.
#pragma once

// The grow hooks, work buffers, clip tests and vector-set records.
#include "edit/edit_kernel_hooks.h"

// NODE page.
void NDALIGN();
void NDCREATE();
void NDPROJECT();
void NDBETWEEN();
void NDCOINCIDE();
void NDMOVE();
void NDDELUNREF();
void NDCOMPACT();
void NDCHKDUP();
void NDPARTCONN();
void NDCHGNUM();
void NDRENUMBER();
void UTFINDND();
void UTIDENTPT();
void NDCOPY();
void NDTRANSF();
void NDSCALE();

// ELEMENT page.
void ELCREATE();
void ELMODIFY();
void ELSPLIT();
void ELDELETE();
void ELRENUMBER();
void ELCHGNUM();
void ELREVERSE();
void ELCOARSE();
void ELDRAGMESH();
void ELLINEMESH();
void EL2LPTMESH();
void EL2LNMESH();
void EL3LNMESH();
void EL4LNMESH();
void UTFINDEL();
void UTIDENTEL();
void UTELAREA();

// LINE/POINT page.
void LPCREATE();
void LPARC();
void LPSPLINE();
void LPSPLITLN();
void LPEXTENDLN();
void LPREVERSELN();
// LINE/POINT:SECTION THRU LINE.
void LPSECTLN();
void LPDELETE();
void LPSLINE();
void SECTIONCUT();
void LPOFFSET(const int& mode);
void LPSCALE();
void UTSHOWLN();
void UTLNLENGTH();
void UTLNANGLE();
void UTRAD3PT();
void UTPTDIST();

// SURFACE page.
void SF2LINE();
void SF3LINE();
void SF4LINE();
void SFSWEEP();
void SFREVOLVE();
void SFREVNORM();
void SFRESPACEUV();
void SFDELETE();
void SFSCALE();
void SFINTERSECT();
// The ten values of the copy-surface dialog, handed on unchanged.
void SFCOPY(int& status, float& v1, float& v2, float& v3, int& count, int& c1, int& c2, int& c3,
            int& c4, int& mode);
void SFXFORM();
void SFMESHSEL();

// MODEL CHECK page.
void MCELSIZE();
void MCDIELOCK();
void MCFEATLINE();
void MCWARPAGE();
void MCTAPER();
void MCPLATENORM();
void MCOVERLAP();
void MCINTANGLE();
void MCASPECT();
void MCAUTONORM();
void MCTIMESTEP();
void MCELEMOPT();
// The free edges of the shown shells drawn as check marks.
void MCBOUNDARY();
// Mesh repair group of the MODEL CHECK page.
void SHELLCREATE();
void GAPREPAIR();
void AUTOREPAIR();
