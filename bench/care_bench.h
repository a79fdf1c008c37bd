#pragma once

class TmervantaDMForm;

// The care figures for a database of n customers (adds the contracts,
// schedule items and lost customers the generator leaves out, once).
void registerCareFor(int n, TmervantaDMForm* dm);
