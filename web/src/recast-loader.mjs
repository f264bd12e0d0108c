// Instantiates the @recast-navigation/wasm module from its bytes, the same way in node and in
// the page: the game's module needs it before it starts.
import Recast from '@recast-navigation/wasm/wasm';

export async function loadRecast(bytes) {
  return Recast({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(bytes, imports).then((r) => done(r.instance, r.module));
      return {};
    },
  });
}
