/*
 * Declares the C functions that the link library and its recording twin both define, so either can
 * answer the same callers. Parameter lists are macros with fixed names a1, a2 and so on, and the
 * argument lists repeat those names, which lets a short function body gather its whole parameter
 * list. An argument count stands here in a macro name and again as a number in EXPORTACOES, so the
 * two must change together.
 */
#pragma once
// The 11 exports of libVeluneSkt.so (and of its recording twin): names, argument counts and
// C declarations. Every argument and result is NUL-terminated Windows-1252 text; a result
// stays valid until the next call on the same thread.
#include "veluneskt/ListaExportacoes.h"

// Parameter lists (VELUNE_Pn) and the matching argument lists (VELUNE_An).
#define VELUNE_P1 const char* a1
// Expands to bare parameter names, so a VELUNE_An list needs a function declared with the matching
// VELUNE_Pn.
#define VELUNE_A1 a1
#define VELUNE_P7 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7
#define VELUNE_A7 a1, a2, a3, a4, a5, a6, a7
#define VELUNE_P12 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7, const char* a8, const char* a9, const char* a10, const char* a11, const char* a12
#define VELUNE_A12 a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12
#define VELUNE_P22 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7, const char* a8, const char* a9, const char* a10, const char* a11, const char* a12, const char* a13, const char* a14, const char* a15, const char* a16, const char* a17, const char* a18, const char* a19, const char* a20, const char* a21, const char* a22
#define VELUNE_A22 a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22
#define VELUNE_P26 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7, const char* a8, const char* a9, const char* a10, const char* a11, const char* a12, const char* a13, const char* a14, const char* a15, const char* a16, const char* a17, const char* a18, const char* a19, const char* a20, const char* a21, const char* a22, const char* a23, const char* a24, const char* a25, const char* a26
#define VELUNE_A26 a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26
#define VELUNE_P29 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7, const char* a8, const char* a9, const char* a10, const char* a11, const char* a12, const char* a13, const char* a14, const char* a15, const char* a16, const char* a17, const char* a18, const char* a19, const char* a20, const char* a21, const char* a22, const char* a23, const char* a24, const char* a25, const char* a26, const char* a27, const char* a28, const char* a29
#define VELUNE_A29 a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29
#define VELUNE_P30 const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6, const char* a7, const char* a8, const char* a9, const char* a10, const char* a11, const char* a12, const char* a13, const char* a14, const char* a15, const char* a16, const char* a17, const char* a18, const char* a19, const char* a20, const char* a21, const char* a22, const char* a23, const char* a24, const char* a25, const char* a26, const char* a27, const char* a28, const char* a29, const char* a30
#define VELUNE_A30 a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30

// With extern "C" the symbol is the plain name without parameter types, so a caller built with
// another argument count would still link. Default visibility keeps it exported even under a
// hidden-by-default build.
#define VELUNE_EXPORTA extern "C" __attribute__((visibility("default")))

VELUNE_EXPORTA const char* ConectarX25(VELUNE_P12);
VELUNE_EXPORTA const char* ConsultaSocket(VELUNE_P30);
// With X.25 built in, arguments 4 to 28 become slots 6 to 30 of the ConsultaSocket layout, and the
// 29th is left out of the request.
VELUNE_EXPORTA const char* ConsultaX25(VELUNE_P29);
// In the link library this also cancels a TCP exchange, with or without the X.25 part.
VELUNE_EXPORTA const char* CancelarDiscagemX25();
VELUNE_EXPORTA const char* DialUPGetConexoes();
VELUNE_EXPORTA const char* DialUPConectar(VELUNE_P1);
VELUNE_EXPORTA const char* DialUPDesconectar();
// Host and port are arguments 2 and 3 here and in RegistroSPC, but 1 and 2 in the cancellations;
// via_tcp is given these positions by hand.
VELUNE_EXPORTA const char* RegistroCheque(VELUNE_P26);
VELUNE_EXPORTA const char* CancelamentoCheque(VELUNE_P7);
VELUNE_EXPORTA const char* RegistroSPC(VELUNE_P22);
VELUNE_EXPORTA const char* CancelamentoSPC(VELUNE_P7);
