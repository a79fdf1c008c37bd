#pragma once

// The sales and product benchmarks on a database of 'products' products
// with about 500 nested categories (the category tree alone at 2,000).
void RegisterSalesBenchmarks(int products);
