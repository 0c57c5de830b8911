// Lint rules of the web map's page and its browser tests, run from serve/:
//   web/node_modules/.bin/eslint --config web/eslint.config.mjs web/src *.cjs
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["web/node_modules/"] },
  js.configs.recommended,
  {
    files: ["web/src/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: ["*.cjs"],
    languageOptions: {
      sourceType: "commonjs",
      // The tests pass functions to the page, which run there.
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
