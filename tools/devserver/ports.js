'use strict';
// The loopback ports of one devserver, all derived from its base port.
module.exports = function ports() {
  const base = parseInt(process.env.ZENTROVE_DEVSERVER_BASE_PORT || '', 10);
  if (!(base > 0 && base < 65530)) throw new Error('ZENTROVE_DEVSERVER_BASE_PORT is not set');
  return {
    master: base,
    connector: base + 1,     // client socket (raw TCP)
    connectorRpc: base + 2,
    main: base + 3,
    battle: base + 4,
    http: base + 5,
    hall: base + 6,
  };
};
