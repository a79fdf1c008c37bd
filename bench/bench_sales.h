#pragma once
#include <memory>

// The sales and product benchmarks on a database of 'products' products
// with about 500 nested categories (the category tree alone at 2,000).
void RegisterSalesBenchmarks(int products);

class TmervantaDMForm;
// Saving a 50-line sale on the generated shop of 'customers' customers,
// beside the same writes set-based.
void RegisterShopSaleBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
